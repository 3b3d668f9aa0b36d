// The opening and ending stories: their scripts, their music, and their frames until the scene
// hands on to play or back to the title.
#include "scenes/story_scenes.h"

#include <cstdio>

#include "input/controller.h"
#include "platform/json.h"
#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr uint32_t TypingCopies = 1;
}  // namespace

StoryScene::StoryScene(AppState& app, Scene self, Scene following, Transition::Kind endKind,
                       const char* music)
    : app(app),
      self(self),
      following(following),
      endKind(endKind),
      music(music),
      script(app.transition, *app.controller, typing) {
  typing.load("data/se/char.ogg", TypingCopies);
}

StoryScene::~StoryScene() {
  typing.release();
}

std::unique_ptr<StoryScene> StoryScene::opening(AppState& app) {
  // The shutter closes on the story and play opens it on the first stage.
  std::unique_ptr<StoryScene> story(
      new StoryScene(app, Scene::Opening, Scene::Play, Transition::Shutter, "data/bgm/opening.ogg"));
  Drama::Script& script = story->script;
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
  return story;
}

std::unique_ptr<StoryScene> StoryScene::ending(AppState& app) {
  // A fade to black, which the title's own fade-in follows.
  std::unique_ptr<StoryScene> story(
      new StoryScene(app, Scene::Ending, Scene::Title, Transition::Fade, "data/bgm/ending.mp3"));
  story->roll = std::make_unique<Credit>();
  Drama::Script& script = story->script;
  script.addPicture("data/gph/ending.png");
  script.addSpeaker("OLD_GENTLEMAN");
  script.addText("ENDING1");
  script.addText("ENDING2");
  script.addText("ENDING3");
  script.addText("ENDING4");
  script.addText("ENDING5");
  script.addSpeaker(nullptr);
  script.addText("ENDING6");
  script.addSubScene(story->roll.get());
  return story;
}

void StoryScene::enter() {
  script.begin(endKind);
  if (app.musicOn) Platform::playMusic(music, false);
}

void StoryScene::update() {
  app.controller->update();
  if (!script.update()) app.changeScene(following);
  // The music fades out with the closing (silently when it is switched off).
  if (app.transition.direction == Transition::Closing) Platform::setMusicVolume(app.transition.musicVolume());
}

void StoryScene::draw() const {
  Platform::clearScreen();
  script.draw();
}

void StoryScene::leave() {
  Platform::stopMusic();
  if (roll) roll->freeLines();
}

std::string StoryScene::dumpFields() const {
  Json::Members dump;
  dump.join(script.stateDump());
  if (roll && script.currentKind() == Drama::SubScene && script.step == 1) dump.add("creditY", roll->y);
  return dump.str();
}

}  // namespace Ostrel
