// The one vehicle at a time that crosses the view at its level: the airplane, the space shuttle
// or one of the two satellites, announced by a sound.
#pragma once

#include <cstdint>

namespace Ostrel {

class Scenery;

class Vehicle {
 public:
  enum Kind : int32_t { Airplane = 0, SpaceShuttle = 1, Satellite1 = 2, Satellite2 = 3, None = 4 };
  static constexpr int32_t Kinds = 4;

  explicit Vehicle(const Scenery& owner) : owner(owner) {}
  void load();
  void release();
  void startVehicle(int32_t kind);
  void updateGroup();
  void drawGroup() const;

  const Scenery& owner;
  int32_t kind = None;
  float x = 0, y = 0, speedX = 0, speedY = 0;
  int images[Kinds] = {-1, -1, -1, -1};
  int32_t widths[Kinds] = {};
  int32_t heights[Kinds] = {};
  int32_t delay = 0;  // counts down by 15 per update before the vehicle moves
};

}  // namespace Ostrel
