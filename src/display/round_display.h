// The play scene's foreground, chosen by the round's phase: the field and what is on it, the
// height gauge, the lives, the score and the overlays. Everything here only reads the round.
#pragma once

#include <vector>

#include "scenery/scenery.h"

namespace Ostrel {

struct RoundState;
class OverlayPictures;

// What the drawings read: the round, the sky's colour keys that the height gauge shows, and the
// overlays' pictures.
struct RoundView {
  const RoundState& round;
  const std::vector<ColourKey>& skyKeys;
  const OverlayPictures& pictures;
};

// The drawing of the phase in progress: drawPhase0 (count-down) .. drawPhase5 (game over).
void drawPhase(const RoundView& view);
void drawPhase0(const RoundView& view);
void drawPhase1(const RoundView& view);
void drawPhase2(const RoundView& view);
void drawPhase3(const RoundView& view);
void drawPhase4(const RoundView& view);
void drawPhase5(const RoundView& view);
// The gauge, the lives and the score, which most phases draw last.
void drawStatus(const RoundView& view);
void drawHeightGauge(const RoundView& view);
void drawLives(const RoundState& round);

}  // namespace Ostrel
