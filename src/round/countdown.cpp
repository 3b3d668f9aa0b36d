// The count-down's sounds and timing; display/overlays.cpp draws it.
#include "round/countdown.h"

#include "platform/platform.h"

namespace Ostrel {

namespace {
// "3" may still sound when "2" starts; the final sound plays once per sequence.
constexpr uint32_t CountCopies = 2;
constexpr uint32_t CountFinishCopies = 1;

constexpr int32_t CounterStep = 15;  // per frame: 900 a second
constexpr int32_t FinalStep = 3;     // "go", which sounds the final note
constexpr int32_t SequenceEnd = Countdown::Steps * Countdown::StepLength;
}  // namespace

Countdown::Countdown() {
  count.load("data/se/count.mp3", CountCopies);
  countFinish.load("data/se/count_fin.mp3", CountFinishCopies);
}

Countdown::~Countdown() {
  count.release();
  countFinish.release();
}

void Countdown::resetCountdown() {
  counter = 0;
  step = -1;
}

bool Countdown::updateCountdown() {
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
