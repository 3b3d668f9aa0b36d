// The vehicle: the levels it crosses, its start positions, the wait before it moves, its sound,
// its way across.
#include "scenery/vehicle.h"

#include "core/screen.h"
#include "platform/platform.h"

namespace Ostrel {

namespace {
using Kind = Vehicle::Kind;

const char* const ImagePaths[Vehicle::Kinds] = {"data/gph/airplane.png", "data/gph/spaceshuttle.png",
                                                "data/gph/satellite1.png", "data/gph/satellite2.png"};
constexpr int SoundBuffers = 3;
// 400 updates pass between the level switch and the vehicle's first move.
constexpr int32_t StartDelay = 6000;
constexpr float AirplaneSpeedX = 4.0f, AirplaneSpeedY = 1.3333334f;
constexpr float ShuttleX = float(ScreenCentreX), ShuttleSpeedY = -3.0f;  // up the screen's centre line
constexpr float SatelliteSpeed = 2.0f;
constexpr int32_t SatelliteAboveBottom = 384;  // satellites cross the middle of the screen

// The vehicle a height level starts; None drops one still on screen.
struct VehicleLevel {
  int32_t level;
  Kind kind;
};
constexpr VehicleLevel Levels[] = {
    {-1, Kind::None},  // the ground and just under it: none
    {0, Kind::None},  {10, Kind::Airplane},   {11, Kind::None},       {12, Kind::SpaceShuttle},
    {13, Kind::None}, {19, Kind::Satellite1}, {20, Kind::Satellite2}, {21, Kind::None},
};
static_assert(eachLevelOnce(Levels));

int32_t indexOf(Kind kind) {
  return int32_t(kind);
}
}  // namespace

Vehicle::Vehicle() {
  for (int32_t i = 0; i < Kinds; ++i) {
    images[i] = Platform::loadImage(ImagePaths[i]);
    Platform::imageSize(images[i], &widths[i], &heights[i]);
  }
  airlinerSound = Platform::loadSound("data/se/airliner.mp3", SoundBuffers);
  rocketSound = Platform::loadSound("data/se/rocket.ogg", SoundBuffers);
}

Vehicle::~Vehicle() {
  Platform::releaseSound(rocketSound);
  Platform::releaseSound(airlinerSound);
  for (int image : images) Platform::releaseImage(image);
}

void Vehicle::applyLevel(int32_t level, int32_t viewBottom) {
  const VehicleLevel* row = levelRow(Levels, level);
  if (!row) return;
  if (row->kind == Kind::None)
    kind = Kind::None;
  else
    startVehicle(row->kind, viewBottom);
}

void Vehicle::startVehicle(Kind newKind, int32_t vb) {
  kind = newKind;
  delay = StartDelay;
  switch (kind) {
    case Kind::Airplane:
      // From the top-left corner, going right and down.
      x = float(-widths[indexOf(Kind::Airplane)]);
      y = float(vb - heights[indexOf(Kind::Airplane)] / 2 - ScreenHeight);
      speedX = AirplaneSpeedX;
      speedY = AirplaneSpeedY;
      break;
    case Kind::SpaceShuttle:
      x = ShuttleX;
      y = float(vb);
      speedX = 0.0f;
      speedY = ShuttleSpeedY;
      break;
    case Kind::Satellite1:
      x = float(-widths[indexOf(Kind::Satellite1)]);
      y = float(vb - heights[indexOf(Kind::Satellite1)] - SatelliteAboveBottom);
      speedX = SatelliteSpeed;
      speedY = 0.0f;
      break;
    case Kind::Satellite2:
      x = float(ScreenWidth);
      y = float(vb - heights[indexOf(Kind::Satellite2)] - SatelliteAboveBottom);
      speedX = -SatelliteSpeed;
      speedY = 0.0f;
      break;
    default:
      kind = Kind::None;
      break;
  }
}

void Vehicle::update(int32_t vb) {
  if (kind == Kind::None) return;
  if (delay > 0) {
    delay -= SpawnStep;
    if (delay <= 0) {
      if (kind == Kind::Airplane) Platform::playSound(airlinerSound);
      if (kind == Kind::SpaceShuttle) Platform::playSound(rocketSound);
    }
    return;
  }
  x += speedX;
  y += speedY;
  const int32_t k = indexOf(kind);
  if (x + float(widths[k]) < 0.0f || x > float(ScreenWidth) ||
      float(vb - ScreenHeight) > y + float(heights[k]) || y > float(vb))
    kind = Kind::None;
}

void Vehicle::draw(int32_t vb) const {
  if (kind == Kind::None || delay > 0) return;
  Platform::drawImage(int32_t(x), int32_t(y) - vb + ScreenHeight, images[indexOf(kind)], true);
}

}  // namespace Ostrel
