// The score: pending points counted in a tenth of the rest per frame, the digits swelling while
// they count.
#include "round/effects.h"

namespace Ostrel {

namespace {
constexpr int32_t BumpStep = 15;
constexpr int32_t CountFraction = 10;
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

}  // namespace Ostrel
