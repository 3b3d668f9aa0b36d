// Pausing the round and laying out the pause overlay; display/overlays.cpp draws it.
#include "round/pause_screen.h"

#include <algorithm>

#include "core/screen.h"
#include "input/controller.h"
#include "pieces/piece_bag.h"
#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr int32_t SlideStart = ScreenWidth;  // the list enters from the screen's right edge

// The list is centred in the height above the pause message.
constexpr int ListHeight = 636;
// Up to this many kinds fit one row of eleven; more are spread over two rows, and from
// ThreeRowsFrom on over three or four.
constexpr int32_t OneRowColumns = 11;
constexpr int32_t TwoRowsFrom = 12;
constexpr int32_t ThreeRowsFrom = 23;
constexpr int PausedMusicVolume = 128;
constexpr int FullMusicVolume = 255;
}  // namespace

void PauseScreen::layoutPauseScreen(const PieceRatioTable& ratios) {
  const int32_t n = int32_t(std::count_if(ratios.begin(), ratios.end(), [](int w) { return w > 0; }));
  if (n < TwoRowsFrom)
    columns = OneRowColumns;
  else if (n < ThreeRowsFrom)
    columns = int32_t(n * 0.5 + 0.5);
  else
    columns = int32_t(n / 3.0 + 0.5);
  slide = SlideStart;
  originX = (ScreenWidth - CellWidth * std::min(n, columns)) / 2;
  originY = (ListHeight - CellHeight * ((n - 1) / columns)) / 2;
}

void PauseScreen::updatePause(CtrlrBase* controller, int pauseSound, int resumeSound, bool away) {
  if (!paused) {
    if (away || (controller && controller->pausePressed())) {
      paused = true;
      Platform::playSound(pauseSound);
      Platform::setMusicVolume(PausedMusicVolume);
    }
  } else if (slide > 0) {
    // The list eases in; the pause cannot be left before it has arrived.
    slide = std::max(slide - slide / 10 - 1, 0);
  } else {
    if (controller && controller->pausePressed()) {
      paused = false;
      slide = SlideStart;
      Platform::playSound(resumeSound);
      Platform::setMusicVolume(FullMusicVolume);
    }
  }
}

}  // namespace Ostrel
