// The banner's timing, warning sound and blinking.
#include "round/banner.h"

#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr uint32_t WarnCopies = 2;   // the second warning may start while the first still sounds
constexpr int32_t CounterStep = 15;  // per frame
}  // namespace

Banner::Banner() {
  warn.load("data/se/warn.ogg", WarnCopies);
}

Banner::~Banner() {
  warn.release();
}

void Banner::startBanner(uint8_t newKind) {
  counter = 0;
  kind = newKind;
}

void Banner::updateBanner() {
  const int32_t u = counter;
  if (u >= IdleCounter) return;
  if (u == 0 || (prevCounter < ShowAgainAt && u >= ShowAgainAt)) warn.play();
  prevCounter = u;
  counter = u + CounterStep;
}

}  // namespace Ostrel
