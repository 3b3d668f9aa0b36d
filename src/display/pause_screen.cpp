// Pausing the round and drawing the pause overlay.
#include "display/pause_screen.h"

namespace Ostrel {

namespace {
constexpr int32_t SlideStart = 1366;  // the list enters from the screen's right edge
}

void PauseScreen::layoutPauseScreen() {
  slide = SlideStart;
}

// Until the overlay exists the round never pauses.
void PauseScreen::updatePause() {}

void PauseScreen::drawPauseScreen() const {}

}  // namespace Ostrel
