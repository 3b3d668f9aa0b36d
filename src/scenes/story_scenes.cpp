// The opening and ending stories: their scripts, their music, and the frame loop that plays them
// until the scene hands on to play or back to the title.
#include <cstdio>

#include "app/app_state.h"
#include "app/transition.h"
#include "input/controller.h"
#include "platform/platform.h"
#include "round/manager.h"
#include "scenes/credit.h"
#include "scenes/drama.h"

namespace Ostrel {

namespace {

// The story scene shows itself in the state dumps while it runs, however it ends.
class ShownStory {
 public:
  ShownStory(AppState& app, const Drama::Story& story) : app(app) { app.story = &story; }
  ~ShownStory() { app.story = nullptr; }
  ShownStory(const ShownStory&) = delete;
  ShownStory& operator=(const ShownStory&) = delete;

 private:
  AppState& app;
};

// The frame loop of a story: it plays the script with its music (once) while the scene is
// `self`, then hands on to `following`.
void playStory(AppState& app, Drama::Script& script, int32_t endKind, const char* music, int32_t self,
               int32_t following, const Credit* roll) {
  const Drama::Story story{&script, roll};
  const ShownStory shown(app, story);
  script.begin(endKind);
  if (app.musicOn) Platform::playMusic(music, false);
  if (Platform::processMessages() == -1) {
    app.windowClosing = true;
  } else {
    while (app.scene == self) {
      Platform::frameUpdateBegins();
      app.controller->update();
      app.transition.update();
      if (!script.update()) app.scene = following;
      // The music fades out with the closing (silently when it is switched off).
      if (app.transition.direction == Transition::Closing)
        Platform::setMusicVolume(app.transition.musicVolume());
      Platform::frameDrawBegins();
      Platform::clearScreen();
      script.draw();
      app.transition.draw();
      if (!app.finishFrame()) break;
    }
  }
  Platform::stopMusic();
}

}  // namespace

void runOpening(AppState& app) {
  using Drama::Script;
  Script script(app.transition, *app.controller, app.manager->storyChar);
  // The harbour city, the Professor's observatory, then the roof with his assistant.
  script.addPicture("data/gph/opening1.png");
  script.addText("OPENING1");
  script.addText("OPENING2");
  script.addSpeaker("OLD_GENTLEMAN");
  script.addText("OPENING3");
  script.addText("OPENING4");
  script.addPicture("data/gph/opening2.png");
  script.addText("OPENING5");
  script.addText("OPENING6");
  script.addText("OPENING7");
  script.addText("OPENING8");
  script.addPicture("data/gph/opening3.png");
  script.addSpeaker("STAFF");
  script.addText("OPENING9");
  script.addText("OPENING10");
  script.addSpeaker("OLD_GENTLEMAN");
  script.addText("OPENING11");
  script.addText("OPENING12");
  script.addSpeaker(nullptr);
  script.addText("OPENING13");
  // The shutter closes on the story and play opens it on the first stage.
  playStory(app, script, Transition::Shutter, "data/bgm/opening.ogg", Opening, Play, nullptr);
}

void runEnding(AppState& app) {
  using Drama::Script;
  Credit roll;
  Script script(app.transition, *app.controller, app.manager->storyChar);
  script.addPicture("data/gph/ending.png");
  script.addSpeaker("OLD_GENTLEMAN");
  script.addText("ENDING1");
  script.addText("ENDING2");
  script.addText("ENDING3");
  script.addText("ENDING4");
  script.addText("ENDING5");
  script.addSpeaker(nullptr);
  script.addText("ENDING6");
  script.addSubScene(&roll);
  // A fade to black, which the title's own fade-in follows.
  playStory(app, script, Transition::Fade, "data/bgm/ending.mp3", Ending, Title, &roll);
  roll.freeLines();
}

void AppState::openingScene() {
  runOpening(*this);
}
void AppState::endingScene() {
  runEnding(*this);
}

std::string Drama::Story::stateDump() const {
  std::string dump = script->stateDump();
  if (roll && script->currentKind() == SubScene && script->step == 1) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, ",\"creditY\":%.9g", double(roll->y));
    dump += buffer;
  }
  return dump;
}

}  // namespace Ostrel
