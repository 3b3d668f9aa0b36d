// The one program-wide record the scenes share, and the scene sequencer that runs them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/transition.h"
#include "scenery/scenery.h"

namespace Ostrel {

class Manager;
class CtrlrKeyPad;
class TitleScreen;
namespace Drama {
struct Story;
}

enum Scene : int32_t { Title = 0, Opening = 1, Play = 2, Quit = 3, Ending = 4 };

class AppState {
 public:
  // Loads the transition sounds, makes the scenery and becomes TheAppState.
  explicit AppState(const char* commandLineStage);
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // Runs scene after scene until the scene is Quit or the window closes.
  void runSequencer();

  // Escape asks whether to quit (a test start quits without asking).
  void checkExitKey();

  bool testStart() const { return commandLineStage[0] != '\0'; }

  // The scenes; each returns when scene changes or the window is closing.
  void titleScene();
  void openingScene();
  void playScene();
  void endingScene();

  std::unique_ptr<Manager> manager;
  const char* commandLineStage;  // not owned; empty for a normal start
  int32_t scene = Title;
  Transition transition;
  Scenery scenery;
  int32_t highScore = 0;
  bool musicOn = false;
  std::unique_ptr<CtrlrKeyPad> controller;
  bool continueGame = false;
  bool windowClosing = false;          // message processing has reported the window closing
  const TitleScreen* title = nullptr;  // the title screen while it runs
  // The opening or the ending while it runs.
  const Drama::Story* story = nullptr;

  // One frame's ending shared by every scene: present, the exit question, window messages.
  // Returns false once the window is closing.
  bool finishFrame();

  // The fields a scripted run's state dump shows.
  std::string stateDump() const;
};

// The program's AppState while it exists.
extern AppState* TheAppState;

// Reads the high score from "save2": 0 when the file is missing or short.
int32_t readHighScore();

}  // namespace Ostrel
