// The overlays' part of the state dump.
#include "round/overlay_dump.h"

#include "platform/json.h"
#include "platform/platform.h"
#include "round/manager.h"

namespace Ostrel {

std::string overlayDumpFields(const RoundState& round, const RoundSounds& sounds) {
  // The three nested member sets are filled first, then placed into d as named objects, followed
  // by the jingle's volume: four top-level members in all.
  Json::Members countdown, banner, pause, d;
  countdown.add("counter", round.countdown.counter).add("step", round.countdown.step);
  // The banner kind is written as its enum's underlying integer.
  banner.add("counter", round.banner.counter).add("kind", int32_t(round.banner.kind));
  pause.add("paused", round.pauseScreen.paused).add("slide", round.pauseScreen.slide);
  d.object("countdown", countdown).object("banner", banner).object("pause", pause);
  // The volume is read from the platform at dump time, not taken from the round's state.
  d.add("missJingleVolume", Platform::soundVolume(sounds.missJingle));
  return d.str();
}

}  // namespace Ostrel
