// Meteorites: the streams and random showers of the upper levels, spawning beyond the edge they
// come from, tumbling, and removal by the group's current directions.
#include "scenery/meteors.h"

#include <cmath>
#include <optional>

#include "core/random.h"
#include "core/screen.h"
#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr int32_t FrameSize = 360;
constexpr int32_t FramesAcross = 4, FramesDown = 1;
constexpr float SpinTurns = 94.24778f;  // 30 pi: the spin mean is this over the spin period
constexpr float FullTurn = 6.2831855f;
// A direction that leans past this ratio over the other axis comes in from beyond that edge.
constexpr float EdgeRatio = 0.5f;

float signOf(float v) {
  return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}

// -1 or 1 when `along` leans past the edge ratio over `across` that way, else 0. A zero `across`
// makes the ratio infinite: any nonzero `along` then picks its edge.
int32_t edgeOf(float along, float across) {
  if (across == 0.0f) return along < 0.0f ? -1 : along > 0.0f ? 1 : 0;
  const float ratio = along / std::fabs(across);
  return ratio < -EdgeRatio ? -1 : ratio > EdgeRatio ? 1 : 0;
}

// A speed around the direction's size, in its sign.
float speedAlong(float direction) {
  return aroundMean(std::fabs(direction)) * signOf(direction);
}

// A steady stream of meteorites from one direction, in the order setupMeteors takes it.
struct MeteorStream {
  float scale, directionX;
  int32_t interval;
  float directionY;
  int32_t spinPeriod;
};

// What a height level sets, in this order; what a row leaves empty keeps what the levels below left.
struct MeteorLevel {
  int32_t level = 0;
  std::optional<int32_t> interval{};
  std::optional<MeteorStream> stream{};
  bool shower = false;  // a random shower, none, or the last one kept
};
constexpr MeteorLevel Levels[] = {
    {.level = -1, .interval = 0},  // the ground and just under it: none
    {.level = 0, .interval = 0},
    // Level 14's meteorites fall steeply and drift left.
    {.level = 14, .stream = MeteorStream{0.3f, -1.0f, 6000, 10.0f, 2000}},
    {.level = 19, .interval = 0},
    {.level = 22, .shower = true},
    {.level = 23, .shower = true},
    {.level = 24, .shower = true},
    {.level = 25, .shower = true},
    {.level = 26, .shower = true},
    {.level = 27, .shower = true},
    {.level = 28, .shower = true},
    {.level = 29, .shower = true},
    {.level = 30, .shower = true},
    {.level = 31, .interval = 0},
};
static_assert(eachLevelOnce(Levels));

// The random showers: each time such a level is applied, a new shower, none, or the last one kept.
constexpr int32_t ShowerKinds = 6;  // 0: a new shower, 1: none, others: keep the last
constexpr int32_t ShowerShortest = 3000, ShowerLongest = 8000;
constexpr float ShowerSmallest = 0.1f, ShowerLargest = 1.0f;
constexpr float ShowerDirection = 0.5f;       // each axis within -0.5 .. 0.5
constexpr float ShowerLeastDirection = 0.2f;  // at least one axis this strong
}  // namespace

MeteorGroup::MeteorGroup() {
  Platform::loadImageGrid("data/gph/meteorite.png", Frames, FramesAcross, FramesDown, FrameSize, FrameSize,
                          frames);
}

MeteorGroup::~MeteorGroup() {
  clear();
  for (int frame : frames) Platform::releaseImage(frame);
}

void MeteorGroup::clear() {
  for (Meteor& m : meteors) Platform::releaseImage(m.picture);
  meteors.count = 0;
}

void MeteorGroup::reset() {
  clear();
  interval = 0;
}

void MeteorGroup::applyLevel(int32_t level, int32_t) {
  const MeteorLevel* row = levelRow(Levels, level);
  if (!row) return;
  if (row->interval) interval = *row->interval;
  if (const auto& stream = row->stream)
    setupMeteors(stream->scale, stream->directionX, stream->interval, stream->directionY, stream->spinPeriod);
  if (row->shower) throwShowerDice();
}

void MeteorGroup::throwShowerDice() {
  const int32_t k = randomBelow(ShowerKinds);
  if (k == 0) {
    const int32_t newInterval = randomBetween(ShowerShortest, ShowerLongest);
    const float scale = randomRealBetween(ShowerSmallest, ShowerLargest);
    float dx = 0.0f, dy = 0.0f;
    do {
      dx = randomRealBetween(-ShowerDirection, ShowerDirection);
      dy = randomRealBetween(-ShowerDirection, ShowerDirection);
    } while (std::fabs(dx) < ShowerLeastDirection && std::fabs(dy) < ShowerLeastDirection);
    const int32_t spinPeriod = randomBetween(ShowerShortest, ShowerLongest);
    setupMeteors(scale, dx, newInterval, dy, spinPeriod);
  } else if (k == 1) {
    interval = 0;
  }
}

void MeteorGroup::setupMeteors(float scale, float newDirectionX, int32_t newInterval, float newDirectionY,
                               int32_t spinPeriod) {
  interval = newInterval;
  scaleMean = scale;
  directionX = newDirectionX;
  directionY = newDirectionY;
  spinMean = spinPeriod <= 0 ? 0.0f : SpinTurns / float(spinPeriod);
  timer = nextSpawnWait(interval);
}

void MeteorGroup::spawn(int32_t vb) {
  Meteor m;
  m.scale = aroundMean(scaleMean);
  m.speedX = speedAlong(directionX);
  m.speedY = speedAlong(directionY);
  m.angle = randomRealBetween(0.0f, FullTurn);
  m.spin = aroundMean(spinMean);
  if (randomBelow(2) == 1) m.spin = -m.spin;
  m.frame = randomBelow(Frames);
  const float size = m.scale * float(FrameSize);
  switch (edgeOf(directionX, directionY)) {
    case -1:
      m.x = float(ScreenWidth) + size;  // beyond the right edge, going left
      break;
    case 1:
      m.x = -size;
      break;
    default:
      m.x = float(randomBetween(0, ScreenWidth));
      break;
  }
  switch (edgeOf(directionY, directionX)) {
    case -1:
      m.y = float(vb) + size;  // below the screen, going up
      break;
    case 1:
      m.y = float(vb - ScreenHeight) - size;
      break;
    default:
      m.y = float(randomBetween(vb - ScreenHeight, vb));
      break;
  }
  // Drawn at a whole pixel size so that each frame only turns the picture, never scales it.
  const int32_t side = int32_t(std::lround(size));
  m.picture = Platform::scaledImage(frames[m.frame], side, side);
  meteors.append(m);
  timer = nextSpawnWait(interval);
}

void MeteorGroup::update(int32_t vb) {
  if (interval > 0 && !meteors.full()) {
    timer -= SpawnStep;
    if (timer < 0) spawn(vb);
  }
  meteors.removeIf([&](Meteor& m) {
    m.x += m.speedX;
    m.y += m.speedY;
    m.angle += m.spin;
    const float size = m.scale * float(FrameSize);
    // The group's directions decide, not the meteorite's own speeds.
    const bool gone = (directionX < 0.0f && m.x < -size) ||
                      (directionX > 0.0f && m.x > size + float(ScreenWidth)) ||
                      (directionY < 0.0f && m.y < float(vb - ScreenHeight) - size) ||
                      (directionY > 0.0f && m.y > float(vb) + size);
    if (gone) Platform::releaseImage(m.picture);
    return gone;
  });
}

void MeteorGroup::draw(int32_t vb) const {
  for (const Meteor& m : meteors) {
    const int32_t cx = int32_t(m.x);
    const int32_t cy = int32_t(m.y - float(vb - ScreenHeight));
    if (m.picture >= 0)
      Platform::drawImageRotated(cx, cy, 1.0, m.angle, m.picture, true);
    else
      Platform::drawImageRotated(cx, cy, m.scale, m.angle, frames[m.frame], true);
  }
}

}  // namespace Ostrel
