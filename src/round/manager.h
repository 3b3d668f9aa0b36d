// The round object: everything a game needs, made once and reused for every game. Its operations
// live in the files of the concepts they serve: phases.cpp (the game's phases), play_steps.cpp
// (a frame of play and the row checks), bonus.cpp, row_queue.cpp (erasing), loose_blocks.cpp,
// debris.cpp, tokens.cpp, score_counter.cpp, climber.cpp, progress.cpp (the save file). It knows
// nothing of scenes: it takes the test start and the music switch as values, reads the screen
// cover it is shown through, and reports what the scene around it must do (RoundReport).
// display/ draws it from view().
#pragma once

#include <cstdint>
#include <string>

#include "core/screen.h"
#include "core/sound_list.h"
#include "core/transition.h"
#include "round/banner.h"
#include "round/climber.h"
#include "round/countdown.h"
#include "round/effects.h"
#include "round/falling_piece.h"
#include "round/pause_screen.h"
#include "round/round_sounds.h"
#include "round/row_queue.h"
#include "stages/stage.h"

namespace Ostrel {

class CtrlrBase;

// World y of the top of the first stage's visible field; each later stage rests one screen
// height higher.
constexpr int32_t FirstStageWorldY = 96;
// World x of the field's left edge in every stage.
constexpr int32_t StageWorldX = 539;
// Where the camera rests after a game over: below the ground, on the game-over pictures.
constexpr int32_t GameOverScrollY = 3072;

// The outer state of a game; the numbers are the ones the state dump shows.
enum class Phase : int32_t {
  Countdown = 0,
  Playing = 1,
  Climbing = 2,
  Miss = 3,
  Opening = 4,
  GameOver = 5,
};

// The inner state of play.
enum class Step : int32_t {
  PieceFalling = 0,
  ErasingRows = 1,
  BlocksFalling = 2,
  WaitingForPiece = 3,
  StageCleared = 4,
  NextStage = 5,
  ToppedOut = 6,
  FinalBonus = 7,
};

// The steps of the game over (the dump shows them as the step).
enum class GameOverStep : int32_t {
  Descending = 0,  // the camera sinks to the game-over pictures
  Waiting = 1,     // for decide or pause
  Fading = 2,      // to the title
};

// The final bonus after the last stage.
enum class BonusStep : int32_t {
  Starting = 0,  // while the banner runs
  Paying = 1,    // a token each frame
  Waiting = 2,   // for the tokens to reach the score
  Fading = 3,    // to the ending
};

// What the scene around the round must do after a call, in the same frame.
struct RoundReport {
  // The screen cover: close it with a kind, or open it in the kind of its last closing.
  enum class Cover : int32_t { Keep, CloseShutter, CloseFade, Open };
  // The game is over: back to the title, or on to the ending.
  enum class Leave : int32_t { Stay, ToTitle, ToEnding };
  Cover cover = Cover::Keep;
  Leave leave = Leave::Stay;
};

// The stage name in a path: after the last "/" or backslash and before the last dot; empty when the
// path lacks either. A test start begins at the place of that name in the order list.
std::string stageNameOf(const std::string& path);

// What a game holds, read-only to everyone but the round: the display draws from it, the play
// scene follows its camera, the tools read where the piece stands.
struct RoundState {
  explicit RoundState(const char* orderPath) : stage(orderPath) {}

  // The climber has left the top of the screen or no target block is left.
  bool stageCleared() const;
  int32_t activeFallingBlocks() const { return fallingBlocks.activeCount(); }
  int32_t activeDebris() const { return debris.activeCount(); }
  int32_t activeTokens() const { return tokens.activeCount(); }

  FallingPiece piece;
  Stage stage;
  RowQueue rowQueue;
  ScoreCounter score;
  TokenPool tokens;
  FallingBlockPool fallingBlocks;
  DebrisPool debris;
  Climber climber;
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

  Phase phase = Phase::Opening;
  Step step = Step::PieceFalling;
  GameOverStep gameOverStep = GameOverStep::Descending;  // the steps of phase GameOver
  int32_t scrollDir = -1;                                // the direction in which the camera climbs
  int32_t spawnedInStage = 0;                            // spawns since the stage attempt began
  int32_t savedLives = 0;  // the snapshot "save1" keeps: the start of the last attempt
  int32_t savedScore = 0;
  int32_t savedPieces = 0;
  BonusStep bonusStep = BonusStep::Starting;
  int32_t bonusLeft = 0;   // bonus points not yet handed out
  bool fadeMusic = false;  // the stage music fades out during the next climb

  // The game's fall in field pixels per frame: StartFallSpeed at each attempt, raised by speed-ups.
  float fallSpeed = StartFallSpeed;
  // Millisecond clock when the wait before the next piece began; 0 until the first landing and
  // never reset, so every attempt opens with a spawn in its first frame.
  int32_t waitStart = 0;
};

// What the scene gives a game as it starts.
struct RoundStart {
  bool continueGame = false;  // restored from "save1"
  // The test start's stage file (empty for a normal start), and the same as the user typed it
  // (commandLineStage when empty): a stage given without a folder is not looked up in the order
  // list.
  std::string commandLineStage;
  std::string typedStage;
  bool musicOn = false;
};

// The round keeps its state to itself (a private RoundState, which view() shows) and changes it
// only in the operations below.
class Manager : private RoundState {
 public:
  // Reads the stage order list from this path (in the working folder); throws FileOpenErr or
  // FileReadErr when the list cannot be read. The controller and the sounds are the program's;
  // neither is owned.
  Manager(CtrlrBase& controller, const RoundSounds& sounds, const char* orderPath = StageOrderPath);
  ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // A new game, a continued one (from "save1") or the test start of a stage file.
  RoundReport startGame(const RoundStart& start);
  // One frame of the phase in progress, shown through this screen cover (updated already this
  // frame), with the controller as updated for the frame. `playerAway` (the window lost its
  // focus, the joypad was unplugged) pauses the game where the pause button would. The report
  // says what to do with the cover and the scene.
  RoundReport updateRound(const Transition& cover, bool playerAway = false);
  // The same for a round shown without a cover, as if it were always at rest and open.
  RoundReport updateRound();

  const RoundState& view() const { return *this; }
  // The round's fields for a scripted run's state dump: JSON members without braces.
  std::string stateDump() const;

  // Set-ups for tests (tests/round/round_fixture.h).
  class Fixture;
  friend class Fixture;

 private:
  // ---- Stage and piece ----------------------------------------------------------------------
  // Loads the file of a stage number (commandLineStage instead, in a test start) into the field
  // and takes the values it sets: speed-up rule, climber start, the first shape and the next one.
  // Throws what the stage file loader throws.
  void LoadStage(int stageNumber);
  // Makes the next shape the piece in play above the field and applies the speed-up rule.
  void spawnPiece();

  // ---- The game's phases (phases.cpp) --------------------------------------------------------
  void setPhase(Phase p);
  // Hands over what the round has asked of its scene since the last handover.
  RoundReport takeReport();
  void playStageMusic(bool search);
  // Restores a continued game from "save1". A missing or damaged file restores nothing; a stage
  // past the end of the order list restores nothing; lives of 0 or less restore only the stage
  // and the pieces landed.
  void loadProgress();

  // ---- A frame of play (play_steps.cpp) ------------------------------------------------------
  void updatePlay();
  // Queues the full rows, lowest first; true when there was one. Raises chain.
  bool findFullRows();
  // When the stage is cleared, queues every non-empty row and answers true.
  bool queueAllRows();
  // Queues every non-empty row for the collapse, top row first.
  void queueToppedOut();
  void updateFinalBonus();

  // ---- Erasing and what it sends flying -------------------------------------------------------
  void updateRowQueue();
  void eraseRow(std::size_t entry);
  void makeShatter(int32_t column, int32_t row);
  void makeFallingApart(int32_t column, int32_t row);
  void throwClimber();
  void updateDebris();
  void makeToken(float x, float y, int32_t level);
  void updateTokens();

  bool testStart() const { return !commandLineStage.empty(); }

  CtrlrBase& controller;
  const RoundSounds& sounds;
  std::string commandLineStage;
  std::string typedStage;
  bool musicOn = false;
  // Set for the frame updateRound runs; forgotten after it.
  bool playerAway = false;
  // What the round asks of its scene until it is handed over.
  RoundReport report;
  // The cover the round is shown through during updateRound.
  const Transition* cover = nullptr;
};

// Writes the round's stage and its snapshot of the last attempt's start to "save1".
void saveProgress(const RoundState& round);

}  // namespace Ostrel
