// The state machine and auto-repeat test of the logical buttons.
#include "input/button.h"

#include "platform/platform.h"

namespace Ostrel {

int32_t RepeatDelayMs = 500;
int32_t RepeatPeriodMs = 100;

namespace {
// Differences of the wrapping 32-bit clock, taken without signed overflow.
int32_t clockDiff(int32_t later, int32_t earlier) {
  return int32_t(uint32_t(later) - uint32_t(earlier));
}
}  // namespace

void ButtonBase::update() {
  if (isDown()) {
    if (isUp()) {
      state_ = ButtonState::Pressed;
      int32_t now = Platform::millis();
      pressInterval_ = clockDiff(now, pressTime_);
      pressTime_ = now;
    } else {
      // Also from Initial: a button already down at its first update is Held, never Pressed.
      state_ = ButtonState::Held;
    }
  } else {
    state_ = isHeld() ? ButtonState::Released : ButtonState::Up;
  }
}

int32_t ButtonBase::msSincePress() const {
  return clockDiff(Platform::millis(), pressTime_);
}

bool ButtonBase::isPressedOrRepeated() {
  int32_t elapsed = msSincePress();
  if (isPressed()) {
    lastElapsed_ = elapsed;
    return true;
  }
  if (isHeld() && elapsed > RepeatDelayMs) {
    // The repeat phase is counted from the press, not from the end of the delay.
    int32_t previousPhase = lastElapsed_ % RepeatPeriodMs;
    lastElapsed_ = elapsed;
    return elapsed % RepeatPeriodMs < previousPhase;
  }
  lastElapsed_ = elapsed;
  return false;
}

}  // namespace Ostrel
