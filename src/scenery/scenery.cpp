// The scenery: construction, the level table, the sky's colours and the order of drawing.
#include "scenery/scenery.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/random.h"

namespace Ostrel {

namespace {

constexpr int SoundBuffers = 3;
constexpr int32_t Percent = 100;     // the sky blends between two keys in whole percent steps
constexpr int32_t TwinkleEvery = 8;  // updates between two twinkles of the stars

// The level applied last; none yet at program start, and no reset forgets it.
int32_t lastLevel = INT32_MAX;
int32_t twinkleCounter = 0;

struct BackdropPlace {
  const char* name;
  int32_t x, bottomY;
};
constexpr BackdropPlace BackdropPlaces[] = {
    {"jupiter", 770, -6144}, {"mars", 897, -4992},   {"stratosphere", 0, -3264},
    {"city", 0, 0},          {"gameover", 443, 440}, {"gameover_text", 430, 608},
};

// Cloud settings of the lower levels: the higher, the more, larger, faster and more opaque.
struct CloudLevel {
  int32_t interval;
  float scale, speed;
  int32_t lowestAlpha;
};
constexpr CloudLevel Level2Clouds{8000, 1.5f, 0.5f, 32};
constexpr CloudLevel Level4Clouds{6000, 1.75f, 0.5f, 64};
constexpr CloudLevel Level6Clouds{4000, 2.0f, 0.75f, 96};
constexpr CloudLevel Level7Clouds{2000, 2.5f, 1.0f, 160};
constexpr CloudLevel Level8Clouds{1000, 3.0f, 1.0f, 224};

constexpr int32_t BalloonInterval = 8000;
constexpr float Level6Wind = -0.75f, Level7Wind = -1.0f;

// Level 14's meteorites fall steeply and drift left.
constexpr float Level14MeteorScale = 0.3f, Level14DirectionX = -1.0f, Level14DirectionY = 10.0f;
constexpr int32_t Level14MeteorInterval = 6000, Level14SpinPeriod = 2000;

// The random meteorite showers of levels 22 to 30.
constexpr int32_t ShowerKinds = 6;  // 0: a new shower, 1: none, others: keep the last
constexpr int32_t ShowerShortest = 3000, ShowerLongest = 8000;
constexpr float ShowerSmallest = 0.1f, ShowerLargest = 1.0f;
constexpr float ShowerDirection = 0.5f;       // each axis within -0.5 .. 0.5
constexpr float ShowerLeastDirection = 0.2f;  // at least one axis this strong

void setCloudLevel(CloudGroup& clouds, const CloudLevel& level) {
  clouds.setParameters(level.interval, level.scale, level.speed, level.lowestAlpha);
}

}  // namespace

Scenery::Scenery() {
  balloons.load();
  clouds.load();
  vehicle.load();
  stars.generate();
  meteors.load();
  colourKeys = {
      {-4060, 0, 0, 0},       // space
      {-3264, 28, 43, 63},    // the top of the stratosphere
      {-2688, 0, 128, 255},   // deep blue
      {-960, 128, 192, 255},  // day sky
      {-300, 240, 240, 240},  // haze over the city
      {0, 240, 240, 240},     // the ground
      // After the ground on purpose: a search from the top passes entries 5 and 6 for every y
      // at or below the ground, so under it the sky is black.
      {-1, 0, 0, 0},
  };
  for (const BackdropPlace& place : BackdropPlaces) {
    char path[32];
    std::snprintf(path, sizeof path, "data/gph/%s.png", place.name);
    Backdrop b;
    b.x = place.x;
    b.bottomY = place.bottomY;
    b.image = Platform::loadImage(path);
    Platform::imageSize(b.image, &b.width, &b.height);
    backdrops.push_back(b);
  }
  airlinerSound = Platform::loadSound("data/se/airliner.mp3", SoundBuffers);
  rocketSound = Platform::loadSound("data/se/rocket.ogg", SoundBuffers);
  viewBottom = 0;
  skyPicture = Platform::makeImage(ScreenWidth, ScreenHeight);
}

Scenery::~Scenery() {
  Platform::releaseImage(skyPicture);
  Platform::releaseSound(rocketSound);
  Platform::releaseSound(airlinerSound);
  for (Backdrop& b : backdrops) Platform::releaseImage(b.image);
  backdrops.clear();
  meteors.release();
  vehicle.release();
  clouds.release();
  balloons.release();
}

void Scenery::resetScenery() {
  balloons.clearGroup();
  clouds.clearGroup();
  meteors.clearGroup();
  balloons.interval = 0;
  balloons.windTarget = 0.0f;
  balloons.drift = 0.0f;
  clouds.interval = 0;
  meteors.interval = 0;
  vehicle.kind = Vehicle::None;
  // Replaying the levels passed gives the groups the settings of the current one.
  const int32_t level = viewBottom / -LevelHeight;
  for (int32_t i = 0; i <= level; ++i) applyLevel(i);
}

void Scenery::updateScenery() {
  const int32_t level = viewBottom / -LevelHeight;
  if (level != lastLevel) {
    applyLevel(level);
    lastLevel = level;
  }
  const int32_t c = twinkleCounter;
  // Wraps like the 32-bit counter it is, after a year or so of updates.
  twinkleCounter = int32_t(uint32_t(twinkleCounter) + 1u);
  if (c % TwinkleEvery == 0 && stars.starTop - viewBottom + ScreenHeight >= 0) stars.twinkle();
  clouds.updateGroup();
  balloons.updateGroup();
  vehicle.updateGroup();
  meteors.updateGroup();
}

void Scenery::applyLevel(int32_t level) {
  switch (level) {
    case -1:
    case 0:
      balloons.interval = 0;
      balloons.windTarget = 0.0f;
      balloons.drift = 0.0f;
      clouds.interval = 0;
      vehicle.kind = Vehicle::None;
      meteors.interval = 0;
      break;
    case 1:
      balloons.interval = BalloonInterval;
      balloons.timer = 0;  // the first balloon comes at once
      break;
    case 2:
      setCloudLevel(clouds, Level2Clouds);
      break;
    case 4:
      setCloudLevel(clouds, Level4Clouds);
      break;
    case 6:
      balloons.interval = 0;
      balloons.drift = 0.0f;
      balloons.windTarget = Level6Wind;
      setCloudLevel(clouds, Level6Clouds);
      break;
    case 7:
      balloons.windTarget = Level7Wind;
      setCloudLevel(clouds, Level7Clouds);
      break;
    case 8:
      setCloudLevel(clouds, Level8Clouds);
      break;
    case 9:
      clouds.interval = 0;
      break;
    case 10:
      vehicle.startVehicle(Vehicle::Airplane);
      break;
    case 11:
    case 13:
    case 21:
      vehicle.kind = Vehicle::None;  // a vehicle still on screen vanishes
      break;
    case 12:
      vehicle.startVehicle(Vehicle::SpaceShuttle);
      break;
    case 14:
      meteors.setupMeteors(Level14MeteorScale, Level14DirectionX, Level14MeteorInterval, Level14DirectionY,
                           Level14SpinPeriod);
      break;
    case 19:
      meteors.interval = 0;
      vehicle.startVehicle(Vehicle::Satellite1);
      break;
    case 20:
      vehicle.startVehicle(Vehicle::Satellite2);
      break;
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30: {
      const int32_t k = randomBelow(ShowerKinds);
      if (k == 0) {
        const int32_t interval = randomBetween(ShowerShortest, ShowerLongest);
        const float scale = randomRealBetween(ShowerSmallest, ShowerLargest);
        float dx = 0.0f, dy = 0.0f;
        do {
          dx = randomRealBetween(-ShowerDirection, ShowerDirection);
          dy = randomRealBetween(-ShowerDirection, ShowerDirection);
        } while (std::fabs(dx) < ShowerLeastDirection && std::fabs(dy) < ShowerLeastDirection);
        const int32_t spinPeriod = randomBetween(ShowerShortest, ShowerLongest);
        meteors.setupMeteors(scale, dx, interval, dy, spinPeriod);
      } else if (k == 1) {
        meteors.interval = 0;
      }
      break;
    }
    case 31:
      meteors.interval = 0;
      break;
    default:
      break;
  }
}

Platform::Colour Scenery::skyColourAt(int32_t y) {
  const int32_t n = int32_t(colourKeys.size());
  if (n == 0) return Platform::rgb(0, 0, 0);
  while (skySearch < n && y >= colourKeys[skySearch].key) ++skySearch;
  const ColourKey& upper = colourKeys[std::clamp(skySearch, 0, n - 1)];
  const ColourKey& lower = colourKeys[std::clamp(skySearch - 1, 0, n - 1)];
  const int32_t p = upper.key == lower.key ? 0 : (y - lower.key) * Percent / (upper.key - lower.key);
  return Platform::rgb(lower.r + (upper.r - lower.r) * p / Percent,
                       lower.g + (upper.g - lower.g) * p / Percent,
                       lower.b + (upper.b - lower.b) * p / Percent);
}

void Scenery::drawSkyRows() {
  for (int32_t i = 0; i < ScreenHeight; ++i)
    Platform::drawLine(0, i, ScreenWidth, i, skyColourAt(viewBottom - ScreenHeight + i), 1);
}

void Scenery::drawScenery() {
  skySearch = 0;
  if (skyPicture >= 0) {
    if (!skyPictureReady || skyPictureBottom != viewBottom) {
      Platform::setDrawTarget(skyPicture);
      drawSkyRows();
      Platform::setDrawTarget(-1);
      skyPictureBottom = viewBottom;
      skyPictureReady = true;
    }
    Platform::drawImage(0, 0, skyPicture, false);
  } else {
    drawSkyRows();
  }

  stars.draw(viewBottom);

  for (const Backdrop& b : backdrops) {
    if (b.bottomY > viewBottom - ScreenHeight && b.bottomY - b.height < viewBottom)
      Platform::drawImage(b.x, b.bottomY - b.height - viewBottom + ScreenHeight, b.image, true);
  }

  clouds.drawGroup();
  balloons.drawGroup();
  meteors.drawGroup();
  vehicle.drawGroup();
}

std::string Scenery::dumpFields() const {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer,
                "\"viewBottom\":%d,\"level\":%d,\"balloons\":%d,\"clouds\":%d,\"meteors\":%d,\"vehicle\":%d",
                int(viewBottom), int(viewBottom / -LevelHeight), int(balloons.balloons.count),
                int(clouds.clouds.count), int(meteors.meteors.count), int(vehicle.kind));
  return buffer;
}

namespace Testing {
void resetSceneryCounters() {
  lastLevel = INT32_MAX;
  twinkleCounter = 0;
}
}  // namespace Testing

}  // namespace Ostrel
