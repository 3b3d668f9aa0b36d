// The SDL backend's own helpers that hold no SDL type: text conversion, the language rule, the
// command line, the latch of presses and a few read-outs of the devices. Its tests use them directly.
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

// Gives every bit of the input word its keys as they are before the game rebinds any.
void resetKeyBindings();

// How many play buffers of a sound handle are sounding now (-1 for a bad handle).
int playingBuffers(int handle);

// A picture file (a screenshot, say) as 0xRRGGBB pixels, row by row, with its size; empty with a
// size of 0 x 0 when the file cannot be read.
std::vector<uint32_t> readPictureFile(const std::string& path, int& w, int& h);

}  // namespace Ostrel::Platform::Sdl
