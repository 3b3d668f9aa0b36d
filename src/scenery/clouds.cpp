// Clouds: spawning at the right edge around the view's height, drifting left, drawn faded.
#include "scenery/clouds.h"

#include <cstdio>

#include "core/random.h"
#include "platform/platform.h"
#include "scenery/scenery.h"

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
}  // namespace

void CloudGroup::load() {
  for (int32_t i = 0; i < Images; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "data/gph/cloud%d.png", int(i + 1));
    images[i] = Platform::loadImage(path);
    Platform::imageSize(images[i], &widths[i], &heights[i]);
  }
  layer = Platform::makeImage(ScreenWidth / LayerDivisor, ScreenHeight / LayerDivisor);
}

void CloudGroup::release() {
  clearGroup();
  Platform::releaseImage(layer);
  layer = -1;
  for (int& image : images) {
    Platform::releaseImage(image);
    image = -1;
  }
}

void CloudGroup::clearGroup() {
  for (Cloud& c : clouds) Platform::releaseImage(c.picture);
  clouds.count = 0;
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

void CloudGroup::spawn() {
  const int32_t vb = owner.viewBottom;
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

void CloudGroup::updateGroup() {
  if (interval > 0 && !clouds.full()) {
    timer -= SpawnStep;
    if (timer <= 0) spawn();
  }
  const int32_t vb = owner.viewBottom;
  clouds.removeIf([&](Cloud& c) {
    c.x = c.x - c.speed;
    const bool gone = c.x + float(widths[c.image]) * c.scale < 0.0f || c.y > vb;
    if (gone) Platform::releaseImage(c.picture);
    return gone;
  });
}

void CloudGroup::drawGroup() const {
  if (clouds.count == 0) return;
  const int32_t vb = owner.viewBottom;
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
