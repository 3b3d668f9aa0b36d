// The program-wide record: its sounds, the exit question, scene changes and the state dump.
#include "scenes/app_state.h"

#include <cstdio>
#include <utility>

#include "core/save_files.h"
#include "input/controller.h"
#include "platform/json.h"
#include "platform/platform.h"
#include "round/manager.h"
#include "round/overlay_dump.h"
#include "scenes/game_scene.h"
#include "textres/text_table.h"

namespace Ostrel {

// Set by the constructor; the destructor clears it only while it still points at that same object.
AppState* TheAppState = nullptr;

namespace {
constexpr int TransitionSoundBuffers = 3;
}  // namespace

AppState::AppState(const char* stagePath, const char* typed)
    : commandLineStage(stagePath), typedStage(typed ? typed : stagePath) {
  transition.closeSound = Platform::loadSound("data/se/close.ogg", TransitionSoundBuffers);
  transition.openSound = Platform::loadSound("data/se/open.ogg", TransitionSoundBuffers);
  TheAppState = this;
  // The callback captures this, so the destructor unregisters it before it releases anything.
  Platform::setStateDumpSource([this] { return stateDump(); });
}

AppState::~AppState() {
  Platform::setStateDumpSource(nullptr);
  // The controller, the round and its sounds go first, then the two transition sounds.
  controller.reset();
  manager.reset();
  roundSounds.reset();
  Platform::releaseSound(transition.closeSound);
  Platform::releaseSound(transition.openSound);
  if (TheAppState == this) TheAppState = nullptr;
}

void AppState::checkExitKey() {
  // std::exchange reads the flag and clears it, so a scene's claim on Escape lasts one frame and
  // must be made again every frame it wants the key.
  if (std::exchange(escapeTaken, false)) return;
  if (!Platform::keyDown(Platform::Key::Escape)) return;
  // The mouse shows only while the question is open; a test start skips the question by
  // short-circuit and quits at once.
  Platform::setMouseVisible(true);
  // Asked after the frame is done, so quitting takes over at once, over any change the frame asked for.
  if (testStart() ||
      Platform::askYesNo(LookupText("CONFIRM_EXIT"), LookupText("CONFIRM")) == Platform::Answer::Yes) {
    scene = Scene::Quit;
    // Dropping the pending change keeps takeSceneChange from replacing Quit with a scene this
    // frame asked for.
    pendingScene.reset();
  }
  Platform::setMouseVisible(false);
}

void AppState::takeSceneChange() {
  if (!pendingScene) return;
  scene = *pendingScene;
  pendingScene.reset();
}

// With a high score of 500, a final score of 500 returns here and writes nothing; 600 is stored
// and written.
void saveHighScore(AppState& app, int32_t finalScore) {
  if (app.highScore >= finalScore) return;
  app.highScore = finalScore;
  writeHighScore(finalScore);
}

std::string AppState::stateDump() const {
  Json::Members cover;
  cover.add("kind", int32_t(transition.kind)).add("direction", int32_t(transition.direction));
  // The shutter's progress in six decimals, as the dump has always shown it.
  cover.raw("progress", transition.kind == Transition::Shutter ? std::to_string(transition.progress.shutter)
                                                               : std::to_string(transition.progress.fade));
  Json::Members dump;
  dump.add("scene", int32_t(scene))
      .object("transition", cover)
      .add("highScore", highScore)
      .add("musicOn", musicOn);
  // Between scenes running is null and adds no fields.
  if (running) dump.join(running->dumpFields());
  dump.join(Platform::audioDumpFields()).join(scenery.dumpFields());
  // A static empty set of sounds is passed when a round exists without its sounds, so
  // overlayDumpFields always gets a reference.
  static const RoundSounds NoSounds;
  if (manager) {
    dump.join(manager->stateDump());
    dump.join(overlayDumpFields(manager->view(), roundSounds ? *roundSounds : NoSounds));
  }
  return dump.str();
}

}  // namespace Ostrel
