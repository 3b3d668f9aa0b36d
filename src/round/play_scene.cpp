// The play scene: one game in the round object, the scenery behind it, and the saving when the
// scene ends, however it ends.
#include "app/app_state.h"
#include "app/frame_pacer.h"
#include "input/controller.h"
#include "platform/platform.h"
#include "round/manager.h"
#include "scenes/save_files.h"

namespace Ostrel {

namespace {
// The scenery scrolls at a quarter of the camera's speed.
constexpr int32_t SceneryScale = 4;

// A test start plays without saving; otherwise the progress (once past the first stage) and a
// better high score are kept. A game that never started has no progress of its own to keep.
void saveOnLeaving(AppState& app, const Manager& round, bool started) {
  if (app.testStart()) return;
  if (started && round.stageIndex > 0) saveProgress(round);
  saveHighScore(app, round.score.points);
}
}  // namespace

void AppState::playScene() {
  Manager& round = *manager;
  bool started = false;
  try {
    round.startGame(continueGame);
    started = true;
    scenery.viewBottom = round.scrollY / SceneryScale;
    scenery.resetScenery();
    if (Platform::processMessages() == -1) {
      windowClosing = true;
    } else {
      while (scene == Play) {
        Platform::frameUpdateBegins();
        controller->update();
        transition.update();
        round.updateRound();
        scenery.viewBottom = round.scrollY / SceneryScale;
        if (!round.pauseScreen.paused) scenery.updateScenery();
        Platform::frameDrawBegins();
        scenery.drawScenery();
        round.drawPhase();
        transition.draw();
        if (!finishFrame()) break;
      }
    }
  } catch (...) {
    // A stage file that fails mid-game ends the program with its message, but not before the
    // high score and the progress so far are safe.
    saveOnLeaving(*this, round, started);
    throw;
  }
  saveOnLeaving(*this, round, started);
}

}  // namespace Ostrel
