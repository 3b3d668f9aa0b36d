// The title screen: the climbing scenery, the title picture, the five-entry menu with the climber
// as cursor, the high score, and the options screen it opens over the scenery.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scenes/game_scene.h"
#include "scenes/options_screen.h"

namespace Ostrel {

class TitleScreen final : public GameScene {
 public:
  enum Entry : int32_t { NewGame = 0, Continue = 1, MusicSwitch = 2, Options = 3, Exit = 4 };
  enum class Choice : int32_t { Choosing = 0, NewGameChosen = 1, ContinueChosen = 2 };
  using enum Choice;

  explicit TitleScreen(AppState& app) : app(app) {}

  Scene id() const override { return Scene::Title; }
  // Loads the pictures and texts and starts the fade-in from black.
  void enter() override;
  // The fade, the menu (read only while choosing, with the screen still) and the climbing view.
  void update() override;
  // The scenery, the title picture, the menu, its cursor and the high score; or the scenery and the
  // options screen while it is open.
  void draw() const override;
  void leave() override;
  // The title's fields for a scripted run's state dump.
  std::string dumpFields() const override;

  bool saveExists = false;
  int32_t cursor = NewGame;
  Choice choice = Choosing;
  float viewHeight = 0.0f;  // the scenery's view, climbing slowly

 private:
  void readMenu();
  void readTexts();

  AppState& app;
  int titleImage = -1;
  int hiscoreImage = -1;
  int hiscoreWidth = 0;
  const char* newGameText = "";
  const char* continueText = "";
  const char* exitText = "";
  const char* optionsText = "";
  int menuX = 0;
  int cursorSound = -1;    // the cursor moves
  int decisionSound = -1;  // an entry is chosen
  std::unique_ptr<OptionsScreen> options;
  bool escapeHeld = false;  // the options closed with Escape, which is not let go yet
};

}  // namespace Ostrel
