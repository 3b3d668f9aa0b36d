// Frame timing for OSTREL_TIMING: each frame's update and drawing on the real monotonic clock,
// written as CSV when the program ends, with a one-line summary on standard error.
#pragma once

#include <cstdint>
#include <string>

namespace Ostrel::Platform::Harness {

// Reads OSTREL_TIMING; frames are timed from the scene loop's first update mark on.
void startTiming();
bool timingOn();
// Inside present(): the frame's drawing is done, the wait for the display left out.
void frameDrawn();
// At the end of present(), after any wait for the display.
void framePresented();
// Writes the CSV and the summary line (which names `renderer`), once a timed run has frames.
void finishTiming(const std::string& renderer);
// Time spent while one lives (the script's screenshots and dumps) is no part of the frame.
class TimingAside {
 public:
  TimingAside();
  ~TimingAside();
  TimingAside(const TimingAside&) = delete;
  TimingAside& operator=(const TimingAside&) = delete;

 private:
  int64_t began = 0;
};

}  // namespace Ostrel::Platform::Harness
