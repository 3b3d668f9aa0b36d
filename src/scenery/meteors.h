// Meteorites tumbling through space from the directions the upper levels choose.
#pragma once

#include <cstdint>

#include "scenery/flying.h"

namespace Ostrel {

struct Meteor {
  float scale = 0, x = 0, y = 0, speedX = 0, speedY = 0, angle = 0, spin = 0;
  int32_t frame = 0;  // 0..3
  int picture = -1;   // the frame at this meteorite's size, made when it spawns
};

class MeteorGroup final : public FlyingGroup {
 public:
  static constexpr int32_t Frames = 4;

  MeteorGroup();
  ~MeteorGroup() override;

  const char* name() const override { return "meteors"; }
  int32_t dumpValue() const override { return meteors.count; }
  void reset() override;
  void applyLevel(int32_t level, int32_t viewBottom) override;
  void update(int32_t viewBottom) override;
  void draw(int32_t viewBottom) const override;
  // A steady stream: its settings, and the wait for its first meteorite.
  void setupMeteors(float scale, float directionX, int32_t interval, float directionY, int32_t spinPeriod);

  FlyingList<Meteor> meteors;  // spawn order
  int32_t timer = 0;
  int32_t interval = 0;  // 0: no spawning
  float scaleMean = 0;
  float directionX = 0, directionY = 0;
  float spinMean = 0;  // radians per update
  int frames[Frames] = {};

 private:
  void clear();
  void spawn(int32_t viewBottom);
  void throwShowerDice();
};

}  // namespace Ostrel
