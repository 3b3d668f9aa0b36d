// The sequencer: makes the controller and the round object, then runs the scenes in turn.
#include "app/app_state.h"

#include <cstdio>

#include "app/frame_pacer.h"
#include "display/overlay_dump.h"
#include "input/controller.h"
#include "platform/platform.h"
#include "round/manager.h"
#include "scenes/drama.h"
#include "scenes/title.h"
#include "textres/text_table.h"

namespace Ostrel {

// Set by the constructor and cleared by the destructor only while it still points at that object,
// so destroying an AppState never clears a pointer to a newer one.
AppState* TheAppState = nullptr;

namespace {
constexpr int TransitionSoundBuffers = 3;
// runSequencer copies these into RepeatDelayMs and RepeatPeriodMs before it makes the controller.
constexpr int32_t GameRepeatDelayMs = 250;
constexpr int32_t GameRepeatPeriodMs = 80;
}  // namespace

AppState::AppState(const char* stagePath) : commandLineStage(stagePath) {
  transition.closeSound = Platform::loadSound("data/se/close.ogg", TransitionSoundBuffers);
  transition.openSound = Platform::loadSound("data/se/open.ogg", TransitionSoundBuffers);
  TheAppState = this;
  // The platform calls this lambda for scripted state dumps; the destructor removes it before
  // anything else, so a dump never reads a half-destroyed AppState.
  Platform::setStateDumpSource([this] { return stateDump(); });
}

AppState::~AppState() {
  Platform::setStateDumpSource(nullptr);
  controller.reset();
  manager.reset();
  Platform::releaseSound(transition.closeSound);
  Platform::releaseSound(transition.openSound);
  if (TheAppState == this) TheAppState = nullptr;
}

// The file holds the score as four little-endian bytes: 10 27 00 00 reads as 0x2710, 10000. Bytes
// after the fourth are ignored.
int32_t readHighScore() {
  std::FILE* f = std::fopen(Platform::userDataFile("save2").c_str(), "rb");
  if (!f) return 0;
  unsigned char b[4];
  const bool whole = std::fread(b, 1, 4, f) == 4;
  std::fclose(f);
  if (!whole) return 0;
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void AppState::runSequencer() {
  highScore = readHighScore();
  RepeatDelayMs = GameRepeatDelayMs;
  RepeatPeriodMs = GameRepeatPeriodMs;
  controller = std::make_unique<CtrlrKeyPad>();
  manager = std::make_unique<Manager>();
  // The manager keeps a raw pointer to the controller; runSequencer releases both when the scenes
  // end.
  manager->controller = controller.get();
  if (testStart()) {
    scene = Play;
    continueGame = false;
    musicOn = false;
  } else {
    scene = Title;
    musicOn = true;
  }
  // A -1 here means the window is already closing, so no scene runs at all.
  if (Platform::processMessages() != -1) {
    for (;;) {
      switch (scene) {
        case Title:
          titleScene();
          break;
        case Opening:
          openingScene();
          break;
        case Play:
          playScene();
          break;
        case Ending:
          endingScene();
          break;
        default:
          break;
      }
      // A scene value with no case does nothing, and the loop only checks the window again.
      if (scene == Quit || Platform::processMessages() == -1) break;
    }
  }
  controller.reset();
  manager.reset();
}

// The mouse is shown only while the question may be open and hidden again whatever the answer.
void AppState::checkExitKey() {
  if (!Platform::keyDown(Platform::Key::Escape)) return;
  Platform::setMouseVisible(true);
  if (testStart()) {
    scene = Quit;
  } else if (Platform::askYesNo(LookupText("CONFIRM_EXIT"), LookupText("CONFIRM")) == Platform::Answer::Yes) {
    scene = Quit;
  }
  Platform::setMouseVisible(false);
}

bool AppState::finishFrame() {
  endFrame();
  checkExitKey();
  if (Platform::processMessages() == -1) windowClosing = true;
  return !windowClosing;
}

// The fields are written without enclosing braces, so callers can join them with others. Output
// longer than 512 bytes is cut short by snprintf. The std::to_string temporary lives until the end
// of the snprintf call, so its c_str stays valid.
std::string AppState::stateDump() const {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer,
                "\"scene\":%d,\"transition\":{\"kind\":%d,\"direction\":%d,\"progress\":%s},"
                "\"highScore\":%d,\"musicOn\":%s",
                scene, transition.kind, transition.direction,
                transition.kind == Transition::Shutter ? std::to_string(transition.progress.shutter).c_str()
                                                       : std::to_string(transition.progress.fade).c_str(),
                highScore, musicOn ? "true" : "false");
  std::string dump = buffer;
  // Each optional part is added, after a comma, only while its object exists.
  if (title) dump += "," + title->stateDump();
  if (story) dump += "," + story->stateDump();
  dump += "," + Platform::audioDumpFields() + "," + scenery.dumpFields();
  if (manager) dump += "," + manager->stateDump() + "," + overlayDumpFields(*manager);
  return dump;
}

}  // namespace Ostrel
