// The story player: a script of pictures that slide in, lines typed out with a click, speaker
// names, an embedded sub-scene and the closing transition.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/screen.h"
#include "core/transition.h"
#include "scenes/key_hint.h"
#include "textres/game_text.h"

namespace Ostrel {

class Credit;
class CtrlrBase;
class SoundList;

namespace Drama {

enum class Kind : int32_t { Picture = 0, Text = 1, Speaker = 2, SubScene = 3, End = 4 };
using enum Kind;

// A scene embedded in a script, played until its update answers false.
class Sub {
 public:
  virtual void start() = 0;
  virtual void finish() = 0;
  virtual bool update() = 0;  // true while the sub-scene runs
  virtual void draw() = 0;

 protected:
  // Not virtual: the owner destroys the concrete object itself, never through this interface.
  Sub() = default;
  ~Sub() = default;
  Sub(const Sub&) = default;
  Sub& operator=(const Sub&) = default;
};

struct Command {
  Kind kind = End;
  union {
    int image;             // Picture: an image handle the script owns
    const GameText* text;  // Text, Speaker: from the text table or the script (a speaker may be null)
    Sub* sub;              // SubScene: owned by the scene
  } argument{0};
};

// A line of this many bytes in its file, or more, is left out of a script.
constexpr int LineBufferSize = 256;
constexpr int StoryFontSize = 28;
// Typing progress counts fiftieths of a byte of the line's file, where a two-byte character takes
// two; 15 a frame types 0.3 bytes a frame.
constexpr int32_t TypedPerByte = 50;
constexpr int32_t TypedPerFrame = 15;
// Pictures are 480 pixels wide: at x 443 one is centred, at -480 it has left the screen.
constexpr int32_t PictureRestX = 443;
constexpr int32_t PictureEnterX = ScreenWidth;
constexpr int32_t PictureGoneX = -480;
constexpr int32_t PictureSlide = 30;  // pixels a frame
constexpr int32_t PictureY = 120;
constexpr int32_t LineY = 540;
constexpr int32_t SpeakerLeft = 28;  // the speaker's name stands this far left of the line
constexpr int32_t SpeakerY = 490;    // and 50 pixels above it

class Script {
 public:
  // The transition the script opens and closes, the controller it asks, the click it plays.
  Script(Transition& transition, CtrlrBase& controller, const SoundList& click);
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // Building, before begin. A picture that fails to load and a text of 256 bytes or more are
  // left out.
  void addPicture(const char* path);
  void addText(const char* key);
  void addSpeaker(const char* key);  // null clears the speaker
  void addSubScene(Sub* sub);

  void begin(Transition::Kind endKind);
  bool update();  // false once the script has finished
  void draw() const;

  // The script's fields for a scripted run's state dump: "drama":{...}.
  std::string stateDump() const;
  // The kind of the command in progress (End past the last one).
  Kind currentKind() const;

  std::vector<Command> commands;
  int32_t index = 0;
  // Where the story stands: opening the screen cover, waiting for it, playing the commands, and
  // waiting for the closing the end command started.
  enum class Phase : int32_t { OpenCover = 0, WaitForCover = 1, Play = 2, WaitForClosing = 3 };
  Phase phase = Phase::OpenCover;
  int32_t step = 0;
  int pictureHandle = -1;
  int32_t pictureX = 0;
  int32_t typed = 0;
  int32_t textLength = 0;
  int32_t textWidth = 0;
  int32_t lastShown = 0;
  const GameText* speaker = nullptr;
  Transition::Kind endKind = Transition::Shutter;

 private:
  void perform();
  void performPicture(const Command& c);
  void performText(const Command& c);
  void performSubScene(const Command& c);
  void next() {
    ++index;
    step = 0;
  }
  // The text of a key; a key the table lacks is shown itself, from the script's own copy.
  const GameText* textOf(const char* key);

  Transition& transition;
  CtrlrBase& controller;
  const SoundList& click;
  std::deque<GameText> keysShown;  // stable addresses for the commands
  KeyHint hint;
};

}  // namespace Drama
}  // namespace Ostrel
