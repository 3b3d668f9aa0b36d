// The "3, 2, 1, go" that opens a stage attempt, with its sounds.
#pragma once

#include <cstdint>

#include "core/sound_list.h"

namespace Ostrel {

class Countdown {
 public:
  // Back to before the first step.
  void resetCountdown();
  // One frame, sounding each step as it begins; false on the frame that finishes the sequence.
  bool updateCountdown(const SoundList& count, const SoundList& countFinish);

  static constexpr int Steps = 4;  // 3, 2, 1, go
  // Counter units each picture stays, a little under 47 frames.
  static constexpr int32_t StepLength = 700;
  int32_t counter = 0;
  int32_t step = -1;
};

}  // namespace Ostrel
