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

// Where a window showing a picture of `pictureW` x `pictureH` goes in a display's usable area
// (the desktop less its panels), given the frame its window manager puts around it: the picture's
// aspect, as large as fits with its frame but never larger than the picture, centred with its
// frame. Sizes and places are those of the window's inside; all zero when nothing fits.
struct WindowArea {
  int x = 0, y = 0, w = 0, h = 0;
};
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
};
WindowArea fitWindowInto(const WindowArea& usable, const WindowFrame& frame, int pictureW, int pictureH);

// Whether the open window shows the game's own icon (data/icon.png of the game folder).
bool windowHasIcon();

// Gives every bit of the input word its keys as they are before the game rebinds any.
void resetKeyBindings();

// How many play buffers of a sound handle are sounding now (-1 for a bad handle).
int playingBuffers(int handle);

// A picture file (a screenshot, say) as 0xRRGGBB pixels, row by row, with its size; empty with a
// size of 0 x 0 when the file cannot be read.
std::vector<uint32_t> readPictureFile(const std::string& path, int& w, int& h);

}  // namespace Ostrel::Platform::Sdl
