// The one program-wide record the scenes share: the scene in progress, the screen cover, the
// scenery, the high score, the music switch, the controller and the round object.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/transition.h"
#include "scenery/scenery.h"

namespace Ostrel {

class Manager;
class CtrlrKeyPad;
class RoundSounds;
class GameScene;

// The numbers are the state dump's.
enum class Scene : int32_t { Title = 0, Opening = 1, Play = 2, Quit = 3, Ending = 4 };

class AppState {
 public:
  // Loads the transition sounds, makes the scenery and becomes TheAppState. The typed stage is
  // the command line's stage as the user gave it (the same as commandLineStage when null).
  explicit AppState(const char* commandLineStage, const char* typedStage = nullptr);
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // Escape asks whether to quit (a test start quits without asking).
  void checkExitKey();

  bool testStart() const { return commandLineStage[0] != '\0'; }

  // Asks for another scene. The frame in progress finishes in the scene it began in, so every
  // frame and its state dump belong to one scene; the frame loop makes the change after it.
  void changeScene(Scene next) { pendingScene = next; }
  // Makes the asked-for change, if any: called by the frame loop between frames.
  void takeSceneChange();

  std::unique_ptr<Manager> manager;
  std::unique_ptr<RoundSounds> roundSounds;  // what the round plays, loaded with it
  const char* commandLineStage;              // not owned; the file to load, empty for a normal start
  const char* typedStage;                    // not owned; as typed: its folder decides its place in the list
  Scene scene = Scene::Title;
  Transition transition;
  Scenery scenery;
  int32_t highScore = 0;
  bool musicOn = false;
  std::unique_ptr<CtrlrKeyPad> controller;
  bool continueGame = false;
  bool windowClosing = false;  // message processing has reported the window closing
  bool replaying = false;      // a recorded game plays back: nothing is saved
  // The frame's scene took Escape for itself (the options screen goes back with it): no question.
  bool escapeTaken = false;

  // The scenery's update for a scene's frame.
  void updateScenery() { scenery.updateScenery(); }
  // The scene whose frames run now (null between scenes): its fields join the state dump.
  const GameScene* running = nullptr;

  // The fields a scripted run's state dump shows.
  std::string stateDump() const;

 private:
  std::optional<Scene> pendingScene;
};

// The program's AppState while it exists.
extern AppState* TheAppState;

// Raises the high score to a better final score and writes it to "save2"; an equal or lower
// score writes nothing.
void saveHighScore(AppState& app, int32_t finalScore);

}  // namespace Ostrel
