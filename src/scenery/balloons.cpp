// Balloons: the levels they rise at, spawning at the screen's bottom edge, rising, drifting with
// the wind, and drawing with their haze.
#include "scenery/balloons.h"

#include <optional>

#include "core/random.h"
#include "core/screen.h"
#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr int32_t FrameWidth = 250, FrameHeight = 323;
constexpr int32_t FramesAcross = 5, FramesDown = 3;
constexpr int32_t HazeFrame = 0;
constexpr float SmallestScale = 0.25f, LargestScale = 1.0f;
constexpr float RiseSpeed = 0.5f;     // pixels per update at scale 1
constexpr int32_t BelowScreen = 256;  // how far under the screen a balloon may sink
constexpr float WindStep = 0.001f;    // drift change per update while the wind blows
constexpr int32_t FullOpacity = 255;

// The haze over a balloon: none at full size, thicker the smaller it is.
int32_t hazeOf(float scale) {
  return FullOpacity - int32_t(scale * float(FullOpacity));
}

// What a height level sets; what a row leaves empty keeps what the levels below left it. Setting
// the interval alone stops the spawning but keeps the other settings.
struct BalloonLevel {
  int32_t level = 0;
  std::optional<int32_t> interval{}, timer{};
  std::optional<float> wind{}, drift{};  // the drift leans towards the wind
};
constexpr BalloonLevel Levels[] = {
    // The ground and just under it: none, and no wind.
    {.level = -1, .interval = 0, .wind = 0.0f, .drift = 0.0f},
    {.level = 0, .interval = 0, .wind = 0.0f, .drift = 0.0f},
    {.level = 1, .interval = 8000, .timer = 0},  // the first balloon comes at once
    {.level = 6, .interval = 0, .wind = -0.75f, .drift = 0.0f},
    {.level = 7, .wind = -1.0f},
};
static_assert(eachLevelOnce(Levels));
}  // namespace

BalloonGroup::BalloonGroup() {
  Platform::loadImageGrid("data/gph/baloon.png", Frames, FramesAcross, FramesDown, FrameWidth, FrameHeight,
                          frames);
}

BalloonGroup::~BalloonGroup() {
  clear();
  for (int frame : frames) Platform::releaseImage(frame);
}

void BalloonGroup::reset() {
  clear();
  interval = 0;
  windTarget = 0.0f;
  drift = 0.0f;
}

void BalloonGroup::applyLevel(int32_t level, int32_t) {
  const BalloonLevel* row = levelRow(Levels, level);
  if (!row) return;
  if (row->interval) interval = *row->interval;
  if (row->timer) timer = *row->timer;
  if (row->wind) windTarget = *row->wind;
  if (row->drift) drift = *row->drift;
}

void BalloonGroup::clear() {
  for (Balloon& b : balloons) {
    Platform::releaseImage(b.picture);
    Platform::releaseImage(b.haze);
  }
  balloons.count = 0;
}

void BalloonGroup::spawn(int32_t viewBottom) {
  Balloon b;
  b.scale = randomRealBetween(SmallestScale, LargestScale);
  const float w = b.scale * float(FrameWidth);
  const int32_t h2 = int32_t(w * 0.5f);
  // Its centre lies somewhere on the screen's width.
  b.x = float(randomBetween(h2 - int32_t(w), ScreenWidth - h2));
  b.y = float(viewBottom);
  b.frame = randomBelow(Frames - 1) + 1;
  const int32_t pw = int32_t(b.scale * float(FrameWidth)), ph = int32_t(b.scale * float(FrameHeight));
  b.picture = Platform::scaledImage(frames[b.frame], pw, ph);
  const int32_t haze = hazeOf(b.scale);
  if (haze > 0) b.haze = Platform::scaledImage(frames[HazeFrame], pw, ph, haze);
  balloons.insertByScale(b);
  timer = nextSpawnWait(interval);
}

void BalloonGroup::update(int32_t vb) {
  if (interval > 0 && !balloons.full()) {
    timer -= SpawnStep;
    if (timer <= 0) spawn(vb);
  }

  balloons.removeIf([&](Balloon& b) {
    // Near balloons rise and drift faster.
    b.y = b.y - b.scale * RiseSpeed;
    b.x = b.x + drift * b.scale;
    const bool gone = float(vb - ScreenHeight) > b.y + b.scale * float(FrameHeight) ||
                      b.y > float(vb + BelowScreen) || b.x + b.scale * float(FrameWidth) < 0.0f ||
                      b.x > float(ScreenWidth);
    if (gone) {
      Platform::releaseImage(b.picture);
      Platform::releaseImage(b.haze);
    }
    return gone;
  });

  if (windTarget < 0.0f) {
    if (balloons.count > 0) {
      drift -= WindStep;
      if (drift < windTarget) drift = windTarget;
    } else {
      // The wind dies with the last balloon.
      windTarget = 0.0f;
      drift = 0.0f;
    }
  }
}

void BalloonGroup::draw(int32_t vb) const {
  for (const Balloon& b : balloons) {
    const int32_t x1 = int32_t(b.x);
    const int32_t y1 = int32_t(b.y) - vb + ScreenHeight;
    const int32_t x2 = int32_t(b.scale * float(FrameWidth) + float(x1));
    const int32_t y2 = int32_t(b.scale * float(FrameHeight) + float(y1));
    Platform::drawImageStretched(x1, y1, x2, y2, b.picture >= 0 ? b.picture : frames[b.frame], true);
    const int32_t haze = hazeOf(b.scale);
    if (haze <= 0) continue;
    if (b.haze >= 0) {
      // The haze's opacity is already in its picture.
      Platform::drawImageStretched(x1, y1, x2, y2, b.haze, true);
    } else {
      Platform::setBlendMode(Platform::Blend::Alpha, haze);
      Platform::drawImageStretched(x1, y1, x2, y2, frames[HazeFrame], true);
      Platform::setBlendMode(Platform::Blend::None, FullOpacity);
    }
  }
}

}  // namespace Ostrel
