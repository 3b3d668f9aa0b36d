// The frame loop and the scene sequencer.
#include "app/frame_loop.h"

#include <memory>

#include "app/frame_pacer.h"
#include "app/game_recording.h"
#include "core/save_files.h"
#include "input/controller.h"
#include "platform/platform.h"
#include "round/manager.h"
#include "round/round_frame.h"
#include "scenes/play_scene.h"
#include "scenes/story_scenes.h"
#include "scenes/title.h"

namespace Ostrel {

namespace {
// The running scene shows in the state dump while its frames run, however they end.
class Running {
 public:
  // While it exists, app.running points at the scene. Its destructor also runs when an exception
  // leaves runScene, so the scene always gets its leave call.
  Running(AppState& app, GameScene& scene) : app(app), scene(scene) { app.running = &scene; }
  ~Running() {
    app.running = nullptr;
    scene.leave();
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  AppState& app;
  GameScene& scene;
};

// Quit or any other value gives no scene, and runSequencer then runs nothing for that pass.
std::unique_ptr<GameScene> makeScene(AppState& app, Scene scene) {
  switch (scene) {
    case Scene::Title:
      return std::make_unique<TitleScreen>(app);
    case Scene::Opening:
      return StoryScene::opening(app);
    case Scene::Play:
      return std::make_unique<PlayScene>(app);
    case Scene::Ending:
      return StoryScene::ending(app);
    default:
      return nullptr;
  }
}
}  // namespace

void runScene(AppState& app, GameScene& scene) {
  const Running running(app, scene);
  scene.enter();
  // A window that closes during enter ends the scene before its first frame, and leave still runs.
  if (Platform::processMessages() == -1) {
    app.windowClosing = true;
    return;
  }
  // The loop goes on while AppState::scene still equals this scene's id, so a change made anywhere
  // in the frame ends it after that frame.
  while (app.scene == scene.id()) {
    Platform::frameUpdateBegins();
    app.transition.update();
    scene.update();
    Platform::frameDrawBegins();
    scene.draw();
    app.transition.draw();
    endFrame();
    app.checkExitKey();
    app.takeSceneChange();
    if (Platform::processMessages() == -1) {
      app.windowClosing = true;
      return;
    }
  }
}

void runSequencer(AppState& app, const Recording* playback) {
  app.highScore = readHighScore();
  app.controller = makeGameController();
  // The order list is read before any sound loads, so a game folder without one fails first.
  app.roundSounds = std::make_unique<RoundSounds>();
  app.manager = std::make_unique<Manager>(*app.controller, *app.roundSounds);
  app.roundSounds->load();
  if (app.testStart()) {
    app.scene = Scene::Play;
    app.continueGame = false;
    app.musicOn = false;
  } else {
    app.scene = Scene::Title;
    app.musicOn = true;
  }
  GameRecorder recorder(app);
  if (playback) recorder.startPlayback(*playback);
  if (Platform::processMessages() != -1) {
    for (;;) {
      // This is asked before each scene is made, so recordings begin and end at scene boundaries.
      // It returns false only in playback, once the game has left its game scenes.
      if (!recorder.between()) break;
      // The scene object lives only for this pass and is destroyed after Running has called its
      // leave.
      if (const std::unique_ptr<GameScene> scene = makeScene(app, app.scene)) runScene(app, *scene);
      if (app.scene == Scene::Quit || Platform::processMessages() == -1) break;
    }
  }
  // This runs before the manager is released, because ending a game reads its final score from the
  // manager.
  recorder.finish();
  app.controller.reset();
  app.manager.reset();
  app.roundSounds.reset();
}

}  // namespace Ostrel
