// Frame pacing: a real sleep for most of the frame and a short busy wait at its end, so frames
// are evenly spaced without burning a core.
#include "app/frame_pacer.h"

#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr int64_t FrameMicros = 16666;       // 1/60 s
constexpr int64_t SleepUntilMicros = 13666;  // real sleep until 3 ms before the frame ends
constexpr int64_t SyncTolerance = 500;       // a present this close to 1/60 s is display-paced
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
  int64_t now = Platform::micros();
  if (now - pacer.lastMark < SleepUntilMicros)
    Platform::sleepMs(int((pacer.lastMark + SleepUntilMicros - now) / 1000));
  now = Platform::micros();
  while (now - pacer.lastMark < FrameMicros) {
    Platform::sleepMs(0);
    now = Platform::micros();
  }
  pacer.lastMark = now;
}

}  // namespace Ostrel
