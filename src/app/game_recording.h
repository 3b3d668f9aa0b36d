// Recorded games: every game of a normal start is kept ("last.replay", and "best.replay" for the
// best score), and a recorded game plays back from where it began.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/recording_file.h"

namespace Ostrel {

class AppState;
enum class Scene : int32_t;

// The digest of the stage set: the order list and every stage file it names, or the one stage of a
// test start.
uint32_t stageSetDigest(const std::string& testStage);

// Follows the scenes of one run: it begins a recording when a game begins (the title hands over to
// the opening story or to play; a test start's game when OSTREL_RECORD asks for it) and ends and
// writes it when the game is over (back to the title, quit, or the window closed).
class GameRecorder {
 public:
  explicit GameRecorder(AppState& app) : app(app) {}
  GameRecorder(const GameRecorder&) = delete;
  GameRecorder& operator=(const GameRecorder&) = delete;

  // Between two scenes, before the next one is made. False once a played-back game is over.
  bool between();
  // The run ends: a game still being recorded ends here.
  void finish();
  // Puts everything back as it stood when the recorded game began (its readings already play
  // back); the game's first scene comes next.
  void startPlayback(const Recording& recording);

 private:
  void beginGame();
  void endGame();

  AppState& app;
  std::optional<Scene> lastScene;  // none before the first scene
  bool inGame = false;
  bool playback = false;
  Recording current;
  std::string stage;  // the played-back test start's stage, which the app state points at
};

// Plays the recorded game of a file in the window: a recording of another version or stage set
// asks first. False when the file cannot be played (after saying why in the window).
bool playRecording(AppState& app, const std::string& path);

}  // namespace Ostrel
