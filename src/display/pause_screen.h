// The pause toggle and its overlay: the stage's shapes with their weights sliding in from the
// right, the pause message and the pieces landed in the game.
#pragma once

#include <cstdint>

namespace Ostrel {

class FallingPiece;

class PauseScreen {
 public:
  // Lays out the list for the current stage's weights and puts the slide back to the right edge.
  void layoutPauseScreen();
  // First thing in a frame of play: toggles the pause and runs the slide.
  void updatePause();
  void drawPauseScreen() const;

  FallingPiece* piece = nullptr;  // through it the overlay reaches the round; not owned
  bool paused = false;
  int32_t originX = 0;
  int32_t originY = 0;
  int32_t columns = 0;
  int32_t slide = 0;

 private:
  // Text measures taken at the first draw and kept: the font does not change during play.
  mutable bool measured = false;
  mutable int weightTextWidth = 0;
  mutable int messageWidth = 0;
  mutable int fontSize = 0;
  mutable int messageX = 0;
  mutable int messageY = 0;
};

}  // namespace Ostrel
