// The vehicle: its start positions, the wait before it moves, its sound, its way across.
#include "scenery/vehicle.h"

#include "platform/platform.h"
#include "scenery/flying.h"
#include "scenery/scenery.h"

namespace Ostrel {

namespace {
const char* const ImagePaths[Vehicle::Kinds] = {"data/gph/airplane.png", "data/gph/spaceshuttle.png",
                                                "data/gph/satellite1.png", "data/gph/satellite2.png"};
// 400 updates pass between the level switch and the vehicle's first move.
constexpr int32_t StartDelay = 6000;
constexpr float AirplaneSpeedX = 4.0f, AirplaneSpeedY = 1.3333334f;
constexpr float ShuttleX = float(ScreenCentreX), ShuttleSpeedY = -3.0f;  // up the screen's centre line
constexpr float SatelliteSpeed = 2.0f;
constexpr int32_t SatelliteAboveBottom = 384;  // satellites cross the middle of the screen
}  // namespace

void Vehicle::load() {
  for (int32_t i = 0; i < Kinds; ++i) {
    images[i] = Platform::loadImage(ImagePaths[i]);
    Platform::imageSize(images[i], &widths[i], &heights[i]);
  }
}

void Vehicle::release() {
  for (int& image : images) {
    Platform::releaseImage(image);
    image = -1;
  }
  kind = None;
}

void Vehicle::startVehicle(int32_t newKind) {
  kind = newKind;
  delay = StartDelay;
  const int32_t vb = owner.viewBottom;
  switch (kind) {
    case Airplane:
      // From the top-left corner, going right and down.
      x = float(-widths[Airplane]);
      y = float(vb - heights[Airplane] / 2 - ScreenHeight);
      speedX = AirplaneSpeedX;
      speedY = AirplaneSpeedY;
      break;
    case SpaceShuttle:
      x = ShuttleX;
      y = float(vb);
      speedX = 0.0f;
      speedY = ShuttleSpeedY;
      break;
    case Satellite1:
      x = float(-widths[Satellite1]);
      y = float(vb - heights[Satellite1] - SatelliteAboveBottom);
      speedX = SatelliteSpeed;
      speedY = 0.0f;
      break;
    case Satellite2:
      x = float(ScreenWidth);
      y = float(vb - heights[Satellite2] - SatelliteAboveBottom);
      speedX = -SatelliteSpeed;
      speedY = 0.0f;
      break;
    default:
      kind = None;
      break;
  }
}

void Vehicle::updateGroup() {
  if (kind == None) return;
  if (delay > 0) {
    delay -= SpawnStep;
    if (delay <= 0) {
      if (kind == Airplane) Platform::playSound(owner.airlinerSound);
      if (kind == SpaceShuttle) Platform::playSound(owner.rocketSound);
    }
    return;
  }
  x += speedX;
  y += speedY;
  const int32_t vb = owner.viewBottom;
  if (x + float(widths[kind]) < 0.0f || x > float(ScreenWidth) ||
      float(vb - ScreenHeight) > y + float(heights[kind]) || y > float(vb))
    kind = None;
}

void Vehicle::drawGroup() const {
  if (kind == None || delay > 0) return;
  Platform::drawImage(int32_t(x), int32_t(y) - owner.viewBottom + ScreenHeight, images[kind], true);
}

}  // namespace Ostrel
