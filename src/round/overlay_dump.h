// What a scripted run's state dump shows of the round's overlays and the miss jingle.
#pragma once

#include <string>

namespace Ostrel {

class RoundSounds;
struct RoundState;

// JSON members without braces: "countdown":{"counter":N,"step":N},"banner":{"counter":N,"kind":N},
// "pause":{"paused":B,"slide":N},"missJingleVolume":N (-1 when the jingle did not load).
std::string overlayDumpFields(const RoundState& round, const RoundSounds& sounds);

}  // namespace Ostrel
