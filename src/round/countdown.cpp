// The count-down's sounds and timing; display/overlays.cpp draws it.
#include "round/countdown.h"

namespace Ostrel {

namespace {
constexpr int32_t CounterStep = 15;  // per frame: 900 a second
constexpr int32_t FinalStep = 3;     // "go", which sounds the final note
constexpr int32_t SequenceEnd = Countdown::Steps * Countdown::StepLength;
}  // namespace

void Countdown::resetCountdown() {
  counter = 0;
  step = -1;
}

bool Countdown::updateCountdown(const SoundList& count, const SoundList& countFinish) {
  counter += CounterStep;
  const int32_t s = counter / Countdown::StepLength;
  if (s != step) {
    step = s;
    // The step past "go" asks for the final sound again; with its one copy still sounding it
    // stays silent.
    if (s < FinalStep)
      count.play();
    else
      countFinish.play();
  }
  return counter < SequenceEnd;
}

}  // namespace Ostrel
