// Meteorites: settings, spawning beyond the edge they come from, tumbling, and removal by the
// group's current directions.
#include "scenery/meteors.h"

#include <cmath>

#include "core/random.h"
#include "platform/platform.h"
#include "scenery/scenery.h"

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
}  // namespace

void MeteorGroup::load() {
  Platform::loadImageGrid("data/gph/meteorite.png", Frames, FramesAcross, FramesDown, FrameSize, FrameSize,
                          frames);
}

void MeteorGroup::release() {
  clearGroup();
  for (int& frame : frames) {
    Platform::releaseImage(frame);
    frame = -1;
  }
}

void MeteorGroup::clearGroup() {
  for (Meteor& m : meteors) Platform::releaseImage(m.picture);
  meteors.count = 0;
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

void MeteorGroup::spawn() {
  const int32_t vb = owner.viewBottom;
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

void MeteorGroup::updateGroup() {
  if (interval > 0 && !meteors.full()) {
    timer -= SpawnStep;
    if (timer < 0) spawn();
  }
  const int32_t vb = owner.viewBottom;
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

void MeteorGroup::drawGroup() const {
  const int32_t vb = owner.viewBottom;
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
