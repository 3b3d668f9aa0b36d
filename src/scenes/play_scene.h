// The play scene: one game in the round object, the scenery behind it, and the saving when the
// scene ends, however it ends.
#pragma once

#include "display/overlays.h"
#include "scenes/game_scene.h"
#include "scenes/key_hint.h"

namespace Ostrel {

class Manager;
struct RoundReport;

class PlayScene final : public GameScene {
 public:
  explicit PlayScene(AppState& app);

  Scene id() const override { return Scene::Play; }
  // Starts a new, continued or test game with the program's music switch and test start.
  void enter() override;
  // The controller, the round, then the scenery at the round's height (still while paused).
  void update() override;
  void draw() const override;
  // A test start or a recorded game plays without saving; otherwise the progress (once past the first stage)
  // and a better high score are kept.
  void leave() override;

 private:
  // Does what the round asked: moves the screen cover, ends the scene.
  void act(const RoundReport& report);
  void followRound();

  AppState& app;
  Manager& round;
  OverlayPictures pictures;
  KeyHint gameOverHint;  // once the view has sunk to the game over and waits for a button
  bool started = false;  // a game that never started has no progress of its own to keep
};

}  // namespace Ostrel
