// The key hint's fading in, and its drawing in the game's own lettering.
#include "scenes/key_hint.h"

#include <algorithm>

#include "core/screen.h"
#include "textres/text_table.h"

namespace Ostrel {

void KeyHint::update(bool waiting) {
  // The count stops at 300 (240 + 60) while waiting and drops to 0 on any frame that is not.
  waited = waiting ? std::min(waited + 1, HintDelayFrames + HintFadeFrames) : 0;
}

int KeyHint::alpha() const {
  const int32_t shown = waited - HintDelayFrames;
  if (shown <= 0) return 0;
  // At waited 270, shown is 30 and the alpha is 176 * 30 / 60 = 88; from 300 on it stays 176.
  return HintFullAlpha * std::min(shown, HintFadeFrames) / HintFadeFrames;
}

void KeyHint::draw(const char* key, Platform::Colour colour, Platform::Colour edge) const {
  const int a = alpha();
  if (a <= 0) return;
  // The caller's font size is kept and put back after the hint's own size is used.
  const int size = Platform::fontSize();
  Platform::setFontSize(HintFontSize);
  const char* text = LookupText(key);
  Platform::setBlendMode(Platform::Blend::Alpha, a);
  Platform::drawText((ScreenWidth - Platform::textWidth(text)) / 2, HintY, text, colour, edge);
  Platform::setBlendMode(Platform::Blend::None, 255);
  Platform::setFontSize(size);
}

}  // namespace Ostrel
