// The overlays' part of the state dump.
#include "round/overlay_dump.h"

#include <cstdio>

#include "platform/platform.h"
#include "round/manager.h"

namespace Ostrel {

std::string overlayDumpFields(const RoundState& round, const RoundSounds& sounds) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer,
                "\"countdown\":{\"counter\":%d,\"step\":%d},\"banner\":{\"counter\":%d,\"kind\":%d},"
                "\"pause\":{\"paused\":%s,\"slide\":%d},\"missJingleVolume\":%d",
                round.countdown.counter, round.countdown.step, round.banner.counter, int(round.banner.kind),
                round.pauseScreen.paused ? "true" : "false", round.pauseScreen.slide,
                Platform::soundVolume(sounds.missJingle));
  return buffer;
}

}  // namespace Ostrel
