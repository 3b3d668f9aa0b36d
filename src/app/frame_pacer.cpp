// Frame pacing: a real sleep for nearly all of the frame and a busy wait for its last moments, so
// frames are evenly spaced without burning a core.
#include "app/frame_pacer.h"

#include "platform/platform.h"

namespace Ostrel {

namespace {
using Platform::FrameMicros;
// Sleeps end this close to the frame's end at the latest; the rest is spun. Linux's high-resolution
// timers wake a sleeper within a tenth of a millisecond or so, and a sleep that wakes late only
// makes that one frame a little longer.
constexpr int64_t SpinMicros = 200;
constexpr int64_t SyncTolerance = 500;  // a present this close to 1/60 s is display-paced
constexpr int CalibrationPresents = 30;
constexpr int CalibrationHitsNeeded = 6;
}  // namespace

FramePacer& TheFramePacer() {
  static FramePacer pacer;
  return pacer;
}

void calibrateFramePacing() {
  auto& pacer = TheFramePacer();
  pacer.softwarePacing = true;
  if (Platform::scriptedRun()) {
    // A scripted clock only moves when a frame is presented: nothing to measure, nothing to wait.
    pacer.softwarePacing = false;
    return;
  }
  Platform::present();
  pacer.lastMark = Platform::micros();
  int hits = 0;
  for (int i = 0; i < CalibrationPresents; ++i) {
    Platform::present();
    const int64_t t = Platform::micros();
    const int64_t interval = t - pacer.lastMark;
    if (interval > FrameMicros - SyncTolerance && interval < FrameMicros + SyncTolerance) ++hits;
    pacer.lastMark = t;
    if (hits == CalibrationHitsNeeded) {
      pacer.softwarePacing = false;
      return;
    }
  }
}

void endFrame() {
  auto& pacer = TheFramePacer();
  Platform::present();
  if (!pacer.softwarePacing) return;
  const int64_t end = pacer.lastMark + FrameMicros;
  int64_t now = Platform::micros();
  // A wake-up well before the end sleeps again, for what is left.
  while (end - now > SpinMicros) {
    Platform::sleepMicros(end - now - SpinMicros);
    now = Platform::micros();
  }
  while (now < end) {
    Platform::sleepMs(0);
    now = Platform::micros();
  }
  pacer.lastMark = now;
}

}  // namespace Ostrel
