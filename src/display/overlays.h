// The overlays over the field: the count-down, the banner and the pause screen.
#pragma once

namespace Ostrel {

class Banner;
class Countdown;
class Manager;

void drawCountdown(const Countdown& countdown);
void drawBanner(const Banner& banner);
// The veil, a darker panel under the stage's shapes with their weights, the pause message and,
// centred below it, the pieces landed.
void drawPauseScreen(const Manager& round);

}  // namespace Ostrel
