// The title screen: the climbing scenery, the title picture, the four-entry menu with the climber
// as cursor, and the high score.
#pragma once

#include <cstdint>
#include <string>

namespace Ostrel {

class AppState;

class TitleScreen {
 public:
  enum Entry : int32_t { NewGame = 0, Continue = 1, MusicSwitch = 2, Exit = 3 };
  enum Choice : int32_t { Choosing = 0, NewGameChosen = 1, ContinueChosen = 2 };

  explicit TitleScreen(AppState& app) : app(app) {}
  // Runs until the scene changes or the window closes.
  void runTitle();

  // The title picture, the menu, its cursor and the high score (over the scenery).
  void draw() const;
  // The title's fields for a scripted run's state dump.
  std::string stateDump() const;

  bool saveExists = false;
  int32_t cursor = NewGame;
  int32_t choice = Choosing;
  float viewHeight = 0.0f;  // the scenery's view, climbing slowly

 private:
  void readMenu();

  AppState& app;
  int titleImage = -1;
  int hiscoreImage = -1;
  int hiscoreWidth = 0;
  const char* newGameText = "";
  const char* continueText = "";
  const char* exitText = "";
  int menuX = 0;
};

}  // namespace Ostrel
