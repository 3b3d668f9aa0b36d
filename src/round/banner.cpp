// The banner's timing, warning and blinking.
#include "round/banner.h"

namespace Ostrel {

namespace {
constexpr int32_t CounterStep = 15;  // per frame
}  // namespace

void Banner::startBanner(uint8_t newKind) {
  counter = 0;
  kind = newKind;
}

void Banner::updateBanner(const SoundList& warn) {
  const int32_t u = counter;
  if (u >= IdleCounter) return;
  if (u == 0 || (prevCounter < ShowAgainAt && u >= ShowAgainAt)) warn.play();
  prevCounter = u;
  counter = u + CounterStep;
}

}  // namespace Ostrel
