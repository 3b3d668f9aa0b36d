// The pause toggle and the layout of its overlay: the stage's shapes with their weights sliding in
// from the right, the pause message and the pieces landed in the game.
#pragma once

#include <cstdint>

#include "pieces/piece_bag.h"

namespace Ostrel {

class CtrlrBase;

class PauseScreen {
 public:
  // One shape's cell in the list: the shape stands on a 96-pixel square, its weight below.
  static constexpr int CellWidth = 96;
  static constexpr int CellHeight = 156;

  // Lays out the list for the stage's weights and puts the slide back to the right edge.
  void layoutPauseScreen(const PieceRatioTable& ratios);
  // First thing in a frame of play: toggles the pause on the controller's pause button, with
  // the given sounds, and runs the slide. `away` (the player turned away from the game) pauses
  // as the button would, and never resumes.
  void updatePause(CtrlrBase* controller, int pauseSound, int resumeSound, bool away = false);

  bool paused = false;
  int32_t originX = 0;
  int32_t originY = 0;
  int32_t columns = 0;
  int32_t slide = 0;
};

}  // namespace Ostrel
