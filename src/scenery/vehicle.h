// The one vehicle at a time that crosses the view at its level: the airplane, the space shuttle
// or one of the two satellites, announced by a sound.
#pragma once

#include <cstdint>

#include "scenery/flying.h"

namespace Ostrel {

class Vehicle final : public FlyingGroup {
 public:
  // The numbers are the state dump's.
  enum class Kind : int32_t { Airplane = 0, SpaceShuttle = 1, Satellite1 = 2, Satellite2 = 3, None = 4 };
  static constexpr int32_t Kinds = 4;

  Vehicle();
  ~Vehicle() override;

  const char* name() const override { return "vehicle"; }
  int32_t dumpValue() const override { return int32_t(kind); }
  void reset() override { kind = Kind::None; }
  void applyLevel(int32_t level, int32_t viewBottom) override;
  void update(int32_t viewBottom) override;
  void draw(int32_t viewBottom) const override;
  // Places a vehicle at its start, waiting to move.
  void startVehicle(Kind newKind, int32_t viewBottom);

  Kind kind = Kind::None;
  float x = 0, y = 0, speedX = 0, speedY = 0;
  int images[Kinds] = {-1, -1, -1, -1};
  int32_t widths[Kinds] = {};
  int32_t heights[Kinds] = {};
  int32_t delay = 0;  // counts down by 15 per update before the vehicle moves
  int airlinerSound = -1;
  int rocketSound = -1;
};

}  // namespace Ostrel
