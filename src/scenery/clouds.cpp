// Clouds: the bands of the lower levels, spawning at the right edge around the view's height,
// drifting left, drawn faded.
#include "scenery/clouds.h"

#include <cstdio>
#include <optional>

#include "core/random.h"
#include "core/screen.h"
#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr int32_t FullOpacity = 255;
// A cloud's top lies between this far above the screen's bottom edge (plus its own height) ...
constexpr int32_t HighestSpawn = 960;
// ... and this far above it.
constexpr int32_t LowestSpawn = 192;

// A screen coordinate in the cloud layer: rounded down, also left of and above the screen.
int32_t inLayer(int32_t v) {
  const int32_t d = CloudGroup::LayerDivisor;
  return v >= 0 ? v / d : -((-v + d - 1) / d);
}

// A cloud band: the higher the level, the more, larger, faster and more opaque the clouds.
struct CloudBand {
  int32_t interval;
  float scale, speed;
  int32_t lowestAlpha;
};

// What a height level sets; what a row leaves empty keeps what the levels below left it. Setting
// the interval alone stops the spawning but keeps the band.
struct CloudLevel {
  int32_t level = 0;
  std::optional<int32_t> interval{};
  std::optional<CloudBand> band{};
};
constexpr CloudLevel Levels[] = {
    {.level = -1, .interval = 0},  // the ground and just under it: none
    {.level = 0, .interval = 0},
    {.level = 2, .band = CloudBand{8000, 1.5f, 0.5f, 32}},
    {.level = 4, .band = CloudBand{6000, 1.75f, 0.5f, 64}},
    {.level = 6, .band = CloudBand{4000, 2.0f, 0.75f, 96}},
    {.level = 7, .band = CloudBand{2000, 2.5f, 1.0f, 160}},
    {.level = 8, .band = CloudBand{1000, 3.0f, 1.0f, 224}},
    {.level = 9, .interval = 0},
};
static_assert(eachLevelOnce(Levels));
}  // namespace

CloudGroup::CloudGroup() {
  for (int32_t i = 0; i < Images; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "data/gph/cloud%d.png", int(i + 1));
    images[i] = Platform::loadImage(path);
    Platform::imageSize(images[i], &widths[i], &heights[i]);
  }
  layer = Platform::makeImage(ScreenWidth / LayerDivisor, ScreenHeight / LayerDivisor);
}

CloudGroup::~CloudGroup() {
  clear();
  Platform::releaseImage(layer);
  for (int image : images) Platform::releaseImage(image);
}

void CloudGroup::clear() {
  for (Cloud& c : clouds) Platform::releaseImage(c.picture);
  clouds.count = 0;
}

void CloudGroup::reset() {
  clear();
  interval = 0;
}

void CloudGroup::applyLevel(int32_t level, int32_t) {
  const CloudLevel* row = levelRow(Levels, level);
  if (!row) return;
  if (row->interval) interval = *row->interval;
  if (const auto& band = row->band)
    setParameters(band->interval, band->scale, band->speed, band->lowestAlpha);
}

void CloudGroup::setParameters(int32_t newInterval, float newScaleMean, float newSpeedMean,
                               int32_t newLowestAlpha) {
  interval = newInterval;
  scaleMean = newScaleMean;
  speedMean = newSpeedMean;
  lowestAlpha = newLowestAlpha;
  highestAlpha = FullOpacity;
  timer = 0;
}

void CloudGroup::spawn(int32_t vb) {
  Cloud c;
  c.scale = aroundMean(scaleMean);
  c.image = randomBelow(Images);
  c.x = float(ScreenWidth);  // enters at the right edge
  c.y = randomBetween(vb - int32_t(float(heights[c.image]) * c.scale) - HighestSpawn, vb - LowestSpawn);
  c.speed = aroundMean(speedMean);
  c.alpha = randomBetween(lowestAlpha, highestAlpha);
  c.picture = Platform::scaledImage(images[c.image], int32_t(float(widths[c.image]) * c.scale) / LayerDivisor,
                                    int32_t(float(heights[c.image]) * c.scale) / LayerDivisor, c.alpha);
  clouds.insertByScale(c);
  timer = nextSpawnWait(interval);
}

void CloudGroup::update(int32_t vb) {
  if (interval > 0 && !clouds.full()) {
    timer -= SpawnStep;
    if (timer <= 0) spawn(vb);
  }
  clouds.removeIf([&](Cloud& c) {
    c.x = c.x - c.speed;
    const bool gone = c.x + float(widths[c.image]) * c.scale < 0.0f || c.y > vb;
    if (gone) Platform::releaseImage(c.picture);
    return gone;
  });
}

void CloudGroup::draw(int32_t vb) const {
  if (clouds.count == 0) return;
  if (layer >= 0) {
    Platform::setDrawTarget(layer);
    Platform::clearImage(layer);
  }
  for (const Cloud& c : clouds) {
    const int32_t x1 = int32_t(c.x);
    const int32_t y1 = c.y - vb + ScreenHeight;
    const int32_t x2 = int32_t(float(widths[c.image]) * c.scale + float(x1));
    const int32_t y2 = int32_t(float(heights[c.image]) * c.scale + float(y1));
    if (c.picture >= 0 && layer >= 0) {
      // The cloud's size and alpha are already in its picture, drawn at its own size.
      Platform::drawImage(inLayer(x1), inLayer(y1), c.picture, true);
      continue;
    }
    if (layer >= 0) {
      Platform::setBlendMode(Platform::Blend::Alpha, c.alpha);
      Platform::drawImageStretched(inLayer(x1), inLayer(y1), inLayer(x2), inLayer(y2), images[c.image], true);
      Platform::setBlendMode(Platform::Blend::None, FullOpacity);
      continue;
    }
    // Without a layer, straight onto the screen.
    if (c.picture >= 0) {
      Platform::drawImageStretched(x1, y1, x2, y2, c.picture, true);
      continue;
    }
    Platform::setBlendMode(Platform::Blend::Alpha, c.alpha);
    Platform::drawImageStretched(x1, y1, x2, y2, images[c.image], true);
    Platform::setBlendMode(Platform::Blend::None, FullOpacity);
  }
  if (layer >= 0) {
    Platform::setDrawTarget(-1);
    Platform::drawLayer(layer);
  }
}

}  // namespace Ostrel
