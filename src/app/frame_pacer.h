// Presenting finished frames and holding the game at 60 frames per second.
#pragma once

#include <cstdint>

namespace Ostrel {

struct FramePacer {
  bool softwarePacing = true;  // the program waits out each frame itself
  int64_t lastMark = 0;        // microseconds: end of the previous frame's wait
};

FramePacer& TheFramePacer();

// Measures whether presenting already waits for a 60 Hz display; if so software pacing goes off.
void calibrateFramePacing();

// Presents the frame, then waits until 1/60 s has passed since the previous one (when pacing).
void endFrame();

}  // namespace Ostrel
