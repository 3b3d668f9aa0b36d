// The overlays over the field: the count-down, the banner and the pause screen, and the pictures
// they show.
#pragma once

#include "round/countdown.h"

namespace Ostrel {

class Banner;
struct RoundState;

// The count-down's four pictures and the banner's two, loaded while a game can show them.
class OverlayPictures {
 public:
  OverlayPictures();
  ~OverlayPictures();
  OverlayPictures(const OverlayPictures&) = delete;
  OverlayPictures& operator=(const OverlayPictures&) = delete;

  struct Picture {
    int image = -1;
    int width = 0;
    int height = 0;
  };
  Picture countdown[Countdown::Steps];
  Picture speedup;
  Picture bonus;
};

void drawCountdown(const Countdown& countdown, const OverlayPictures& pictures);
// Both kinds stand in the speed-up picture's place; without that picture neither shows.
void drawBanner(const Banner& banner, const OverlayPictures& pictures);
// The veil, a darker panel under the stage's shapes with their weights, the pause message and,
// centred below it, the pieces landed.
void drawPauseScreen(const RoundState& round);

}  // namespace Ostrel
