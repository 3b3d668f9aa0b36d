// The play scene's frame: the round's update and drawing with the scenery behind, and what the
// round reports done to the screen cover and the scene.
#include "scenes/play_scene.h"

#include "core/colours.h"
#include "display/round_display.h"
#include "input/controller.h"
#include "platform/platform.h"
#include "round/manager.h"
#include "round/round_frame.h"

namespace Ostrel {

PlayScene::PlayScene(AppState& app) : app(app), round(*app.manager) {}

void PlayScene::enter() {
  act(round.startGame(RoundStart{app.continueGame, app.commandLineStage, app.typedStage, app.musicOn}));
  started = true;
  // Turning away before the game began (on the title, say) does not pause it.
  Platform::takeFocusLost();
  followRound();
  app.scenery.resetScenery();
}

void PlayScene::update() {
  const RoundFrame frame = playRoundFrame(round, *app.controller, app.transition, &Platform::takeFocusLost);
  act(frame.report);
  gameOverHint.update(round.view().phase == Phase::GameOver &&
                      round.view().gameOverStep == GameOverStep::Waiting);
  app.scenery.viewBottom = frame.sceneryView;
  if (frame.sceneryMoves) app.updateScenery();
}

void PlayScene::draw() const {
  app.scenery.drawScenery();
  drawPhase(RoundView{round.view(), app.scenery.colourKeys, pictures});
  gameOverHint.draw("GAMEOVER_HINT", White, Black);
}

void PlayScene::leave() {
  if (app.testStart() || app.replaying) return;
  if (started && round.view().stageIndex > 0) saveProgress(round.view());
  saveHighScore(app, round.view().score.points);
}

void PlayScene::act(const RoundReport& report) {
  switch (report.cover) {
    case RoundReport::Cover::CloseShutter:
      app.transition.start(Transition::Shutter);
      break;
    case RoundReport::Cover::CloseFade:
      app.transition.start(Transition::Fade);
      break;
    case RoundReport::Cover::Open:
      app.transition.direction = Transition::Opening;
      break;
    case RoundReport::Cover::Keep:
      break;
  }
  switch (report.leave) {
    case RoundReport::Leave::ToTitle:
      app.changeScene(Scene::Title);
      break;
    case RoundReport::Leave::ToEnding:
      app.changeScene(Scene::Ending);
      break;
    case RoundReport::Leave::Stay:
      break;
  }
}

void PlayScene::followRound() {
  app.scenery.viewBottom = sceneryViewOf(round.view().scrollY);
}

}  // namespace Ostrel
