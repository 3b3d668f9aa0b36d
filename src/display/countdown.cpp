// The count-down's pictures, sounds and timing.
#include "display/countdown.h"

#include "platform/platform.h"

namespace Ostrel {

Countdown::Countdown() = default;
Countdown::~Countdown() = default;

void Countdown::resetCountdown() {
  counter = 0;
  step = -1;
}

// Until the count-down is drawn and timed, a stage attempt starts at once.
bool Countdown::updateCountdown() {
  return false;
}

void Countdown::drawCountdown() const {}

}  // namespace Ostrel
