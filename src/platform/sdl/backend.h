// The SDL backend's own helpers that hold no SDL type: text conversion, the language rule, the
// script format and a few read-outs of the scripted run. Its tests use them directly.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace Ostrel::Platform::Sdl {

// The language code the environment names (LC_ALL, LC_MESSAGES, LANG, then the first entry of
// LANGUAGE), or "" when none of them names one. `env` answers like getenv.
std::string languageFromEnvironment(const char* (*env)(const char* name));

// The program's arguments as one command line, the way a Windows command line carries them: an
// argument that is empty or holds a space or a tab is put in double quotes.
std::string joinCommandLine(int argc, const char* const* argv);

// Presses seen between two reads of the input: a key that went down since the last read counts as
// held at the next read even when it is already up again, so a tap between two frames is seen.
class PressLatch {
 public:
  static constexpr int Size = 256;
  void press(int id) {
    if (id >= 0 && id < Size) pressed_.set(std::size_t(id));
  }
  // Whether `id` reads as held: held now, or pressed since its last read. Forgets the press.
  bool read(int id, bool heldNow) {
    if (id < 0 || id >= Size) return heldNow;
    const bool held = heldNow || pressed_.test(std::size_t(id));
    pressed_.reset(std::size_t(id));
    return held;
  }
  void clear() { pressed_.reset(); }

 private:
  std::bitset<Size> pressed_;
};

// PC scan code of a key name of the script ("Escape", "Z", "Pad2", "F11" ...; any case), or -1.
int keyByName(std::string_view name);

// Gives every bit of the input word its keys as they are before the game rebinds any.
void resetKeyBindings();

// What a script answers a question or error box with. Keys leaves a question open in the window,
// to be answered by the script's keys and input words as a player would.
enum class ScriptAnswer { Yes, No, Ok, Keys };

// One line of a script that acts on a frame.
struct ScriptAction {
  enum class Kind { Press, Release, Input, Answer, Screenshot, Dump, Quit, Unfocus, Clock };
  int frame = 0;
  Kind kind = Kind::Quit;
  std::vector<int> keys;              // Press, Release
  uint32_t word = 0;                  // Input; Clock: the milliseconds added
  std::vector<ScriptAnswer> answers;  // Answer
  std::string path;                   // Screenshot, Dump: absolute
};

struct Script {
  int64_t seed = 1;
  std::vector<ScriptAction> actions;  // ordered by frame, file order within a frame
};

// Reads a script. On a malformed line returns false and sets `error` to "<name>:<line>: <why>".
// Relative paths are taken relative to the folder the program was started from.
bool parseScript(std::string_view text, const std::string& name, Script& script, std::string& error);

// Starts a scripted run with this script (frame 0 and frame 1 actions take effect at once), or
// ends the scripted run when `script` is null.
void beginScript(const Script* script);

// How many play buffers of a sound handle are sounding now (-1 for a bad handle).
int playingBuffers(int handle);

// A picture file (a screenshot, say) as 0xRRGGBB pixels, row by row, with its size; empty with a
// size of 0 x 0 when the file cannot be read.
std::vector<uint32_t> readPictureFile(const std::string& path, int& w, int& h);

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform::Sdl {

// ---- A recorded game's readings (readings.cpp) ----

// What the game read from the machine, in the order it read it.
enum class ReadingKind : uint8_t { Word, Key, Millis, Sound, Answer };
struct Reading {
  ReadingKind kind = ReadingKind::Word;
  // Word: the input word; Key: scan code << 1 | down; Millis: the clock; Sound: isSoundPlaying + 1;
  // Answer: 0 Yes, 1 No.
  uint32_t value = 0;
  bool operator==(const Reading&) const = default;
};

// Packs readings frame by frame as they come.
class ReadingsRecorder {
 public:
  void add(Reading r);
  // The frame's readings are complete (it was presented).
  void endFrame();
  // Every frame, the last one too even if it was never presented, packed.
  std::string finish();
  uint64_t frames() const { return frames_; }

 private:
  void flushGroup();
  std::string frame_, group_, packed_;
  uint64_t count_ = 0, frames_ = 0;
  uint32_t lastWord_ = 0, lastMillis_ = 0;
  std::vector<std::string> cache_;
};

// Unpacks them again, a frame at a time.
class ReadingsPlayer {
 public:
  // Checks the whole of `packed`; false, with what is wrong in `error`, for damaged readings.
  bool open(std::string_view packed, std::string& error);
  // The next frame's readings, or false when every frame has been played.
  bool nextFrame(std::vector<Reading>& frame);
  uint64_t frames() const { return frames_; }
  // Every frame has been handed out.
  bool atEnd() const {
    return group_ >= groups_.size() || (group_ + 1 == groups_.size() && used_ == groups_[group_].count);
  }

 private:
  struct Group {
    std::string bytes;
    uint64_t count = 0;
  };
  static bool checkFrame(std::string_view in);
  static bool decodeFrame(std::string_view in, uint32_t& word, uint32_t& clock, std::vector<Reading>& out);
  std::vector<Group> groups_;
  std::size_t group_ = 0;
  uint64_t used_ = 0, frames_ = 0;
  uint32_t word_ = 0, clock_ = 0;
};

}  // namespace Ostrel::Platform::Sdl
