// The round object: everything a game needs, made once and reused for every game. Its operations
// live in the files of the concepts they serve: phases.cpp (the game's phases), play_steps.cpp
// (a frame of play and the row checks), row_queue.cpp (erasing), loose_blocks.cpp, debris.cpp,
// tokens.cpp, score_counter.cpp, and display/round_display.cpp (drawing).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/sound_list.h"
#include "display/banner.h"
#include "display/countdown.h"
#include "display/pause_screen.h"
#include "round/climber.h"
#include "round/effects.h"
#include "round/falling_piece.h"
#include "round/row_queue.h"
#include "stages/stage.h"

namespace Ostrel {

class CtrlrBase;

// World y of the top of the first stage's visible field; each later stage rests one screen
// height higher.
constexpr int32_t FirstStageWorldY = 96;
constexpr int32_t ScreenWidth = 1366;
constexpr int32_t ScreenHeight = 768;
// World x of the field's left edge in every stage.
constexpr int32_t StageWorldX = 539;
// Where the camera rests after a game over: below the ground, on the game-over pictures.
constexpr int32_t GameOverScrollY = 3072;

// The outer state of a game.
namespace Phase {
constexpr int32_t Countdown = 0;
constexpr int32_t Playing = 1;
constexpr int32_t Climbing = 2;
constexpr int32_t Miss = 3;
constexpr int32_t Opening = 4;
constexpr int32_t GameOver = 5;
}  // namespace Phase

// The inner state of play (and, in the game over, 0 descending, 1 waiting, 2 fading).
namespace Step {
constexpr int32_t PieceFalling = 0;
constexpr int32_t ErasingRows = 1;
constexpr int32_t BlocksFalling = 2;
constexpr int32_t WaitingForPiece = 3;
constexpr int32_t StageCleared = 4;
constexpr int32_t NextStage = 5;
constexpr int32_t ToppedOut = 6;
constexpr int32_t FinalBonus = 7;
}  // namespace Step

// Millisecond clock when the wait before the next piece began; 0 until the first landing and
// never reset, so every attempt opens with a spawn in its first frame.
extern int32_t waitStart;

// The stage name in a path: after the last "/" or backslash and before the last dot; empty when the
// path lacks either. A test start begins at the place of that name in the order list.
std::string stageNameOf(const std::string& path);

class Manager {
 public:
  // Loads the round's sounds and reads the stage order list from the working folder; throws
  // FileOpenErr or FileReadErr when the list cannot be read.
  Manager();
  explicit Manager(const char* orderPath);
  virtual ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // ---- Stage and piece ----------------------------------------------------------------------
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

  // ---- The game's phases (phases.cpp) --------------------------------------------------------
  // A new game, a continued one (from "save1") or the test start of the command-line stage.
  void startGame(bool continueGame);
  void setPhase(int32_t p);
  // One frame of the phase in progress.
  void updateRound();
  void playStageMusic(bool search);

  // ---- A frame of play (play_steps.cpp) ------------------------------------------------------
  void updatePlay();
  // Queues the full rows, lowest first; true when there was one. Raises chain.
  bool findFullRows();
  // When the stage is cleared, queues every non-empty row and answers true.
  bool queueAllRows();
  // Queues every non-empty row for the collapse, top row first.
  void queueToppedOut();

  // ---- Erasing and what it sends flying -------------------------------------------------------
  void updateRowQueue();
  void loosenBlocks();
  int32_t activeFallingBlocks() const { return fallingBlocks.activeCount(); }
  void drawFallingBlocks() const;
  void makeShatter(int32_t column, int32_t row);
  void makeFallingApart(int32_t column, int32_t row);
  void throwClimber();
  void updateDebris();
  void drawDebris() const;
  int32_t activeDebris() const { return debris.activeCount(); }
  void makeToken(float x, float y, int32_t level);
  int32_t activeTokens() const { return tokens.activeCount(); }

  // ---- Drawing (display/round_display.cpp) ---------------------------------------------------
  void drawPhase0() const;
  void drawPhase1() const;
  void drawPhase2() const;
  void drawPhase3() const;
  void drawPhase4() const;
  void drawPhase5() const;
  // The drawing of the phase in progress.
  void drawPhase() const;
  void drawHeightGauge() const;
  void drawLives() const;
  // The gauge, the lives and the score, which most phases draw last.
  void drawStatus() const;
  void drawClimber() const;

  // The round's fields for a scripted run's state dump: JSON members without braces.
  std::string stateDump() const;

  CtrlrBase* controller = nullptr;  // the program's controller; not owned
  FallingPiece piece;
  NextPieceView nextPieceView;
  Stage stage;
  RowQueue rowQueue;
  ScoreCounter score;
  TokenPool tokens;
  FallingBlockPool fallingBlocks;
  DebrisPool debris;
  std::unique_ptr<Climber> climber;
  int32_t scrollX = 0;  // the camera's world position
  int32_t scrollY = 0;  // stage k rests at -768 k
  Countdown countdown;
  Banner banner;
  PauseScreen pauseScreen;
  int32_t chain = 0;  // value level of the points of the rows erased now
  int32_t lives = 0;
  int32_t speedupEvery = 0;  // spawns between two speed-ups (a stage property)
  int32_t stageIndex = 0;    // position of the current stage in the order list
  int32_t piecesLanded = 0;  // in the whole game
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

  int32_t phase = Phase::Opening;
  int32_t step = 0;
  int32_t scrollDir = -1;      // the direction in which the camera climbs
  int32_t spawnedInStage = 0;  // spawns since the stage attempt began
  int32_t savedLives = 0;      // the snapshot "save1" keeps: the start of the last attempt
  int32_t savedScore = 0;
  int32_t savedPieces = 0;
  int32_t bonusStep = 0;   // the final bonus: 0 starting, 1 paying, 2 waiting, 3 fading out
  int32_t bonusLeft = 0;   // bonus points not yet handed out
  bool fadeMusic = false;  // the stage music fades out during the next climb
  int missJingle = -1;

 private:
  void eraseRow(std::size_t entry);
  void updateFinalBonus();
  void drawBackdrop(int32_t worldX, int32_t worldY, Platform::Colour colour, int alpha) const;
  bool fieldVisible(int32_t worldX, int32_t worldY) const;
};

}  // namespace Ostrel
