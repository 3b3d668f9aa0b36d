// The round object: everything a game needs, made once and reused for every game.
#pragma once

#include <cstdint>
#include <memory>

#include "app/sound_list.h"
#include "display/banner.h"
#include "display/countdown.h"
#include "display/pause_screen.h"
#include "round/climber.h"
#include "round/falling_piece.h"
#include "stages/stage.h"

namespace Ostrel {

class CtrlrBase;

// World y of the top of the first stage's visible field; each later stage rests one screen
// height higher.
constexpr int32_t FirstStageWorldY = 96;
constexpr int32_t ScreenHeight = 768;
// World x of the field's left edge in every stage.
constexpr int32_t StageWorldX = 539;

class Manager {
 public:
  // Loads the round's sounds and reads the stage order list from the working folder; throws
  // FileOpenErr or FileReadErr when the list cannot be read.
  Manager();
  explicit Manager(const char* orderPath);
  virtual ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // Loads the file of a stage number (the command-line stage instead, when the game was started
  // with one) into the field and takes the values it sets: speed-up rule, climber start, the
  // first shape and the next one. Throws what the stage file loader throws.
  void LoadStage(int stageNumber);
  // The same with the command-line stage given (empty for none).
  void LoadStage(int stageNumber, const std::string& commandLineStage);

  // Makes the next shape the piece in play above the field and applies the speed-up rule.
  void spawnPiece();

  // The climber has left the top of the screen or no target block is left.
  bool stageCleared() const;
  // The climber's sprite, when it is active.
  void drawClimber() const;

  CtrlrBase* controller = nullptr;  // the program's controller; not owned
  FallingPiece piece;
  NextPieceView nextPieceView;
  Stage stage;
  std::unique_ptr<Climber> climber;
  int32_t scrollX = 0;  // the camera's world position
  int32_t scrollY = 0;
  Countdown countdown;
  Banner banner;
  PauseScreen pauseScreen;
  int32_t stageIndex = 0;    // position of the current stage in the order list
  int32_t piecesLanded = 0;  // in the whole game
  int32_t speedupEvery = 0;  // spawns between two speed-ups (a stage property)
  float speedupRatio = 0;    // fall-speed factor of one speed-up (a stage property)

  SoundList brake;      // a row is erased
  SoundList aura;       // an erased row's blocks turn into point tokens
  SoundList land;       // the falling piece first rests on something
  SoundList land2;      // a loose block lands
  SoundList eraseAura;  // a point token reaches the score
  SoundList storyChar;  // a story text shows a new character
  int roundSound = -1;  // the piece turns
  int cursor = -1;
  int decision = -1;
  int barabara = -1;  // a row collapses after a top-out
  int oneUp = -1;
  int32_t spawnedInStage = 0;  // spawns since the stage attempt began
  bool fadeMusic = false;      // the stage music fades out during the next climb
  int missJingle = -1;

  // Starts the stage's track: with search, the track of the stage's group of four (an attempt has
  // opened); without, only when the stage begins a group (the camera has arrived).
  void playStageMusic(bool search);
};

}  // namespace Ostrel
