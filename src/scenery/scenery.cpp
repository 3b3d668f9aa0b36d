// The scenery: construction, the level table, the sky's colours and the order of drawing.
#include "scenery/scenery.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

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

// A cloud band: the higher the level, the more, larger, faster and more opaque the clouds.
struct CloudBand {
  int32_t interval;
  float scale, speed;
  int32_t lowestAlpha;
};

// A steady stream of meteorites from one direction, in the order setupMeteors takes it.
struct MeteorStream {
  float scale, directionX;
  int32_t interval;
  float directionY;
  int32_t spinPeriod;
};

// What reaching a height level sets; a group the row leaves empty keeps what the levels below
// left it. Setting an interval alone stops a group's spawning but keeps its other settings.
struct LevelRow {
  int32_t level = 0;
  std::optional<int32_t> balloonInterval{}, balloonTimer{};
  std::optional<float> balloonWind{}, balloonDrift{};  // the drift leans towards the wind
  std::optional<int32_t> cloudInterval{};
  std::optional<CloudBand> cloudBand{};
  std::optional<int32_t> vehicle{};  // started at this level; None drops one still on screen
  std::optional<int32_t> meteorInterval{};
  std::optional<MeteorStream> meteorStream{};
  bool meteorShower = false;  // a random shower, none, or the last one kept
};

// The ground and just under it: nothing spawns, no wind, no vehicle.
constexpr LevelRow stillAir(int32_t level) {
  return {.level = level,
          .balloonInterval = 0,
          .balloonWind = 0.0f,
          .balloonDrift = 0.0f,
          .cloudInterval = 0,
          .vehicle = Vehicle::None,
          .meteorInterval = 0};
}

// One row per level from just under the ground to the last stage; other levels change nothing.
constexpr LevelRow LevelRows[] = {
    stillAir(-1),
    stillAir(0),
    // The first balloon comes at once.
    {.level = 1, .balloonInterval = 8000, .balloonTimer = 0},
    {.level = 2, .cloudBand = CloudBand{8000, 1.5f, 0.5f, 32}},
    {.level = 3},
    {.level = 4, .cloudBand = CloudBand{6000, 1.75f, 0.5f, 64}},
    {.level = 5},
    {.level = 6,
     .balloonInterval = 0,
     .balloonWind = -0.75f,
     .balloonDrift = 0.0f,
     .cloudBand = CloudBand{4000, 2.0f, 0.75f, 96}},
    {.level = 7, .balloonWind = -1.0f, .cloudBand = CloudBand{2000, 2.5f, 1.0f, 160}},
    {.level = 8, .cloudBand = CloudBand{1000, 3.0f, 1.0f, 224}},
    {.level = 9, .cloudInterval = 0},
    {.level = 10, .vehicle = Vehicle::Airplane},
    {.level = 11, .vehicle = Vehicle::None},
    {.level = 12, .vehicle = Vehicle::SpaceShuttle},
    {.level = 13, .vehicle = Vehicle::None},
    // Level 14's meteorites fall steeply and drift left.
    {.level = 14, .meteorStream = MeteorStream{0.3f, -1.0f, 6000, 10.0f, 2000}},
    {.level = 15},
    {.level = 16},
    {.level = 17},
    {.level = 18},
    {.level = 19, .vehicle = Vehicle::Satellite1, .meteorInterval = 0},
    {.level = 20, .vehicle = Vehicle::Satellite2},
    {.level = 21, .vehicle = Vehicle::None},
    {.level = 22, .meteorShower = true},
    {.level = 23, .meteorShower = true},
    {.level = 24, .meteorShower = true},
    {.level = 25, .meteorShower = true},
    {.level = 26, .meteorShower = true},
    {.level = 27, .meteorShower = true},
    {.level = 28, .meteorShower = true},
    {.level = 29, .meteorShower = true},
    {.level = 30, .meteorShower = true},
    {.level = 31, .meteorInterval = 0},
};

constexpr int32_t FirstLevel = LevelRows[0].level;
constexpr int32_t LevelCount = int32_t(std::size(LevelRows));

// applyLevel finds a row by its level, so the rows must run one level apart.
constexpr bool levelsRunInOrder() {
  for (int32_t i = 0; i < LevelCount; ++i)
    if (LevelRows[i].level != FirstLevel + i) return false;
  return true;
}
static_assert(levelsRunInOrder());

// The random meteorite showers: each time such a level is applied, a new shower, none, or the
// last one kept.
constexpr int32_t ShowerKinds = 6;  // 0: a new shower, 1: none, others: keep the last
constexpr int32_t ShowerShortest = 3000, ShowerLongest = 8000;
constexpr float ShowerSmallest = 0.1f, ShowerLargest = 1.0f;
constexpr float ShowerDirection = 0.5f;       // each axis within -0.5 .. 0.5
constexpr float ShowerLeastDirection = 0.2f;  // at least one axis this strong

void throwShowerDice(MeteorGroup& meteors) {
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
}

}  // namespace

Scenery::Scenery() {
  // Most of these pictures show only higher up: they are decoded beside the start, not in it.
  Platform::loadImagesInBackground(true);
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
  Platform::loadImagesInBackground(false);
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
  if (level < FirstLevel || level >= FirstLevel + LevelCount) return;
  const LevelRow& row = LevelRows[level - FirstLevel];
  if (row.balloonInterval) balloons.interval = *row.balloonInterval;
  if (row.balloonTimer) balloons.timer = *row.balloonTimer;
  if (row.balloonWind) balloons.windTarget = *row.balloonWind;
  if (row.balloonDrift) balloons.drift = *row.balloonDrift;
  if (row.cloudInterval) clouds.interval = *row.cloudInterval;
  if (const auto& band = row.cloudBand)
    clouds.setParameters(band->interval, band->scale, band->speed, band->lowestAlpha);
  if (row.vehicle) {
    if (*row.vehicle == Vehicle::None)
      vehicle.kind = Vehicle::None;
    else
      vehicle.startVehicle(*row.vehicle);
  }
  if (row.meteorInterval) meteors.interval = *row.meteorInterval;
  if (const auto& stream = row.meteorStream)
    meteors.setupMeteors(stream->scale, stream->directionX, stream->interval, stream->directionY,
                         stream->spinPeriod);
  if (row.meteorShower) throwShowerDice(meteors);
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

void Scenery::drawStill() {
  skySearch = 0;
  drawSkyRows();
  stars.draw(viewBottom);
  for (const Backdrop& b : backdrops) {
    if (b.bottomY > viewBottom - ScreenHeight && b.bottomY - b.height < viewBottom)
      Platform::drawImage(b.x, b.bottomY - b.height - viewBottom + ScreenHeight, b.image, true);
  }
}

void Scenery::drawScenery() {
  if (skyPicture >= 0) {
    if (!skyPictureReady || skyPictureBottom != viewBottom || skyPictureTwinkles != stars.twinkles) {
      Platform::setDrawTarget(skyPicture);
      drawStill();
      Platform::setDrawTarget(-1);
      skyPictureBottom = viewBottom;
      skyPictureTwinkles = stars.twinkles;
      skyPictureReady = true;
    }
    Platform::drawImage(0, 0, skyPicture, false);
  } else {
    drawStill();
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
