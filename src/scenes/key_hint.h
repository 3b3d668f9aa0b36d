// The small, quiet line at the foot of a screen that waits for the player, saying which keys move
// on: it fades in only after the player has waited a few seconds.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace Ostrel {

// Frames of waiting before the hint begins to show (four seconds), and of its fading in.
constexpr int32_t HintDelayFrames = 240;
constexpr int32_t HintFadeFrames = 60;
// At its fullest the hint stays fainter than what the screen itself says.
constexpr int HintFullAlpha = 176;
constexpr int HintFontSize = 18;
// The hint's baseline band, below the story's line and the game over's words.
constexpr int HintY = 736;

class KeyHint {
 public:
  // One frame of waiting, or of not waiting (the hint then goes at once and starts over).
  void update(bool waiting);
  // How strongly the hint shows this frame: 0 (not at all) up to HintFullAlpha.
  int alpha() const;
  // The text of `key`, centred at the foot of the screen in the font type set, at alpha(); the
  // blend and the font size are the caller's again afterwards.
  void draw(const char* key, Platform::Colour colour, Platform::Colour edge = 0) const;

 private:
  int32_t waited = 0;
};

}  // namespace Ostrel
