// Hot-air balloons rising from the ground level, veiled by haze the farther (smaller) they are,
// and pushed left by the wind of the upper levels.
#pragma once

#include <cstdint>

#include "scenery/flying.h"

namespace Ostrel {

struct Balloon {
  float scale = 0, x = 0, y = 0;
  int32_t frame = 1;  // 1..14
  int picture = -1;   // the frame at this balloon's size, made when it spawns
  int haze = -1;      // frame 0 at this size and haze, when there is haze
};

class BalloonGroup final : public FlyingGroup {
 public:
  static constexpr int32_t Frames = 15;  // frame 0 is the haze overlay

  BalloonGroup();
  ~BalloonGroup() override;

  const char* name() const override { return "balloons"; }
  int32_t dumpValue() const override { return balloons.count; }
  void reset() override;
  void applyLevel(int32_t level, int32_t viewBottom) override;
  void update(int32_t viewBottom) override;
  void draw(int32_t viewBottom) const override;

  FlyingList<Balloon> balloons;  // ascending scale
  int frames[Frames] = {};
  int32_t timer = 0;
  int32_t interval = 0;  // 0: no spawning
  float windTarget = 0;
  float drift = 0;  // horizontal speed per unit of scale

 private:
  void clear();
  void spawn(int32_t viewBottom);
};

}  // namespace Ostrel
