// The score: pending points counted in a tenth of the rest per frame, the digits swelling while
// they count.
#include "core/sprite_sheet.h"
#include "platform/platform.h"
#include "round/effects.h"

namespace Ostrel {

namespace {
constexpr int32_t BumpStep = 15;
constexpr int32_t BumpLength = 700;  // one swell and shrink: about 47 frames
constexpr int32_t CountFraction = 10;
constexpr int DigitWidth = 24, DigitHeight = 36;
constexpr int SwellWidth = 12, SwellHeight = 18;  // added at the swell's peak
}  // namespace

int32_t ScoreCounter::digitsOf(int32_t value) {
  int32_t digits = 1;
  for (int64_t v = value < 0 ? -int64_t(value) : value; v >= 10; v /= 10) ++digits;
  return digits;
}

void ScoreCounter::update() {
  if (pending != 0) {
    int32_t step = pending / CountFraction;
    if (step < 1) step = 1;
    points += step;
    pending -= step;
    if (bumpCounter == Idle) bumpCounter = 0;
  }
  if (bumpCounter >= 0) {
    bumpCounter += BumpStep;
    if (bumpCounter >= BumpLength) bumpCounter = pending != 0 ? 0 : Idle;
  }
  digitCount = digitsOf(points);
}

void ScoreCounter::draw() const {
  if (!TheSpriteSheet) return;
  const int32_t t = bumpCounter < 0 ? 0 : bumpCounter;
  const float half = float(BumpLength / 2);
  const float p = t < BumpLength / 2 ? float(t) / half : float(BumpLength - t) / half;
  const int w = DigitWidth + int(float(SwellWidth) * p);
  const int h = DigitHeight + int(float(SwellHeight) * p);
  const int top = y - h / 2;
  int x0 = x + digitCount * w / 2 - w;
  // Lowest digit first, right to left; a negative score never occurs, but draws its digits.
  int64_t value = points < 0 ? -int64_t(points) : points;
  for (int32_t i = 0; i < digitCount; ++i) {
    const int digit = int(value % 10);
    value /= 10;
    Platform::drawImageStretched(x0, top, x0 + w, top + h, (*TheSpriteSheet)[Sprite::Digit + digit], true);
    x0 -= w;
  }
}

}  // namespace Ostrel
