// The program-wide record: its sounds, the exit question, scene changes and the state dump.
#include "scenes/app_state.h"

#include <cstdio>

#include "core/save_files.h"
#include "input/controller.h"
#include "platform/platform.h"
#include "round/manager.h"
#include "round/overlay_dump.h"
#include "scenes/game_scene.h"
#include "textres/text_table.h"

namespace Ostrel {

AppState* TheAppState = nullptr;

namespace {
constexpr int TransitionSoundBuffers = 3;
}  // namespace

AppState::AppState(const char* stagePath, const char* typed)
    : commandLineStage(stagePath), typedStage(typed ? typed : stagePath) {
  transition.closeSound = Platform::loadSound("data/se/close.ogg", TransitionSoundBuffers);
  transition.openSound = Platform::loadSound("data/se/open.ogg", TransitionSoundBuffers);
  TheAppState = this;
  Platform::setStateDumpSource([this] { return stateDump(); });
}

AppState::~AppState() {
  Platform::setStateDumpSource(nullptr);
  controller.reset();
  manager.reset();
  roundSounds.reset();
  Platform::releaseSound(transition.closeSound);
  Platform::releaseSound(transition.openSound);
  if (TheAppState == this) TheAppState = nullptr;
}

void AppState::checkExitKey() {
  if (!Platform::keyDown(Platform::Key::Escape)) return;
  Platform::setMouseVisible(true);
  // Asked after the frame is done, so quitting takes over at once, over any change the frame asked for.
  if (testStart() ||
      Platform::askYesNo(LookupText("CONFIRM_EXIT"), LookupText("CONFIRM")) == Platform::Answer::Yes) {
    scene = Scene::Quit;
    pendingScene.reset();
  }
  Platform::setMouseVisible(false);
}

void AppState::takeSceneChange() {
  if (!pendingScene) return;
  scene = *pendingScene;
  pendingScene.reset();
}

void saveHighScore(AppState& app, int32_t finalScore) {
  if (app.highScore >= finalScore) return;
  app.highScore = finalScore;
  writeHighScore(finalScore);
}

std::string AppState::stateDump() const {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer,
                "\"scene\":%d,\"transition\":{\"kind\":%d,\"direction\":%d,\"progress\":%s},"
                "\"highScore\":%d,\"musicOn\":%s",
                int32_t(scene), transition.kind, transition.direction,
                transition.kind == Transition::Shutter ? std::to_string(transition.progress.shutter).c_str()
                                                       : std::to_string(transition.progress.fade).c_str(),
                highScore, musicOn ? "true" : "false");
  std::string dump = buffer;
  if (running) {
    const std::string own = running->dumpFields();
    if (!own.empty()) dump += "," + own;
  }
  dump += "," + Platform::audioDumpFields() + "," + scenery.dumpFields();
  static const RoundSounds NoSounds;
  if (manager)
    dump += "," + manager->stateDump() + "," +
            overlayDumpFields(manager->view(), roundSounds ? *roundSounds : NoSounds);
  return dump;
}

}  // namespace Ostrel
