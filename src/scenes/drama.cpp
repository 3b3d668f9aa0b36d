// The story player: building a script, playing its commands frame by frame, and drawing the
// picture, the line typed so far and its speaker.
#include "scenes/drama.h"

#include <cstdio>

#include "core/colours.h"
#include "core/screen.h"
#include "core/sound_list.h"
#include "core/transition.h"
#include "input/controller.h"
#include "platform/json.h"
#include "platform/platform.h"
#include "textres/text_table.h"

namespace Ostrel::Drama {

namespace {
// Grey on the story's black: readable, but never louder than the line above it.
constexpr Platform::Colour HintGrey = Platform::rgb(200, 200, 200);
}  // namespace

Script::Script(Transition& transition, CtrlrBase& controller, const SoundList& click)
    : transition(transition), controller(controller), click(click) {}

Script::~Script() {
  for (const Command& c : commands) {
    if (c.kind == Picture) Platform::releaseImage(c.argument.image);
  }
}

void Script::addPicture(const char* path) {
  const int image = Platform::loadImage(path);
  if (image == -1) return;
  Command c;
  c.kind = Picture;
  c.argument.image = image;
  commands.push_back(c);
}

const GameText* Script::textOf(const char* key) {
  if (const GameText* text = FindText(key)) return text;
  return &keysShown.emplace_back(key);
}

void Script::addText(const char* key) {
  const GameText* text = textOf(key);
  if (text->fileBytes() >= LineBufferSize) return;
  Command c;
  c.kind = Text;
  c.argument.text = text;
  commands.push_back(c);
}

void Script::addSpeaker(const char* key) {
  Command c;
  c.kind = Speaker;
  c.argument.text = key ? textOf(key) : nullptr;
  commands.push_back(c);
}

void Script::addSubScene(Sub* sub) {
  Command c;
  c.kind = SubScene;
  c.argument.sub = sub;
  commands.push_back(c);
}

void Script::begin(Transition::Kind kind) {
  endKind = kind;
  if (!commands.empty() && commands[0].kind == Picture) {
    pictureHandle = commands[0].argument.image;
    pictureX = PictureRestX;
    index = 1;
  } else {
    pictureHandle = -1;
    index = 0;
  }
  phase = Phase::OpenCover;
  step = 0;
  speaker = nullptr;
  lastShown = 0;
  commands.push_back(Command{});
  Platform::setFontSize(StoryFontSize);
  Platform::setFontType(Platform::FontPlain);
}

Kind Script::currentKind() const {
  return index >= 0 && std::size_t(index) < commands.size() ? commands[std::size_t(index)].kind : End;
}

bool Script::update() {
  switch (phase) {
    case Phase::OpenCover:
      // Whatever the previous scene closed opens again, from where it stands.
      transition.direction = Transition::Opening;
      phase = Phase::WaitForCover;
      [[fallthrough]];
    case Phase::WaitForCover:
      if (transition.direction == Transition::AtRest) phase = Phase::Play;
      return true;
    case Phase::Play:
      perform();
      // A whole line shown waits for the player: after a while, the hint says which key goes on.
      hint.update(phase == Phase::Play && currentKind() == Text && step == 2);
      return true;
    case Phase::WaitForClosing:
      break;
  }
  return transition.direction != Transition::AtRest;
}

void Script::perform() {
  const int32_t at = index;
  const Command& c = commands[std::size_t(at)];
  switch (c.kind) {
    case Picture:
      performPicture(c);
      break;
    case Text:
      performText(c);
      // Skip: on to the next sub-scene or the end; pictures and speakers on the way stay unseen.
      if (controller.pausePressed()) {
        int32_t i = at + 1;
        while (commands[std::size_t(i)].kind != SubScene && commands[std::size_t(i)].kind != End) ++i;
        index = i;
        step = 0;
      }
      break;
    case Speaker:
      speaker = c.argument.text;
      next();
      break;
    case SubScene:
      performSubScene(c);
      break;
    default:
      transition.start(endKind);
      phase = Phase::WaitForClosing;
      break;
  }
}

void Script::performPicture(const Command& c) {
  if (step == 0) {
    if (pictureHandle == -1) {
      pictureHandle = c.argument.image;
      pictureX = PictureEnterX;
      step = 1;
    } else {
      pictureX -= PictureSlide;
      if (pictureX > PictureGoneX) return;
      // The new picture starts moving in the next frame.
      pictureHandle = c.argument.image;
      pictureX = PictureEnterX;
      step = 1;
      return;
    }
  }
  pictureX -= PictureSlide;
  if (pictureX >= PictureRestX) return;
  pictureX = PictureRestX;
  next();
}

void Script::performText(const Command& c) {
  const GameText& text = *c.argument.text;
  if (step == 0) {
    typed = 0;
    textLength = text.fileBytes();
    textWidth = Platform::textWidth(text.utf8());
    step = 1;
  }
  if (step == 1) {
    typed += TypedPerFrame;
    if (typed >= textLength * TypedPerByte || controller.decidePressed()) {
      typed = textLength * TypedPerByte;
      step = 2;
      return;
    }
    const int32_t shown = typed / TypedPerByte;
    if (shown != lastShown) {
      lastShown = shown;
      // A character clicks as its last byte is typed, but a space clicks not.
      const std::string_view typedLast = text.endingAt(shown);
      if (!typedLast.empty() && typedLast != " ") click.play();
    }
    return;
  }
  if (controller.decidePressed()) next();
}

void Script::performSubScene(const Command& c) {
  if (step == 0) {
    c.argument.sub->start();
    step = 1;
  }
  if (c.argument.sub->update()) return;
  c.argument.sub->finish();
  Platform::setFontSize(StoryFontSize);
  Platform::setFontType(Platform::FontPlain);
  next();
}

void Script::draw() const {
  if (pictureHandle != -1) Platform::drawImage(pictureX, PictureY, pictureHandle, false);
  const Kind kind = currentKind();
  if (kind != Text && kind != SubScene) return;
  const Command& c = commands[std::size_t(index)];
  if (kind == Text && step > 0) {
    // The line grows from the left edge that centres the whole of it; half a character is never
    // shown.
    const int x = (ScreenWidth - textWidth) / 2;
    Platform::drawText(x, LineY, c.argument.text->within(typed / TypedPerByte), White);
    if (speaker) Platform::drawText(x - SpeakerLeft, SpeakerY, speaker->utf8(), PaleYellow);
    hint.draw("STORY_HINT", HintGrey);
  }
  if (kind == SubScene) c.argument.sub->draw();
}

std::string Script::stateDump() const {
  Json::Members drama;
  drama.add("index", index).add("kind", int32_t(currentKind())).add("step", step).add("typed", typed);
  drama.add("pictureX", pictureX);
  if (speaker)
    drama.text("speaker", speaker->utf8());
  else
    drama.null("speaker");
  return Json::Members().object("drama", drama).str();
}

}  // namespace Ostrel::Drama
