// Clouds drifting in from the right at the lower levels, larger and more opaque the higher the
// view.
#pragma once

#include <cstdint>

#include "scenery/flying.h"

namespace Ostrel {

struct Cloud {
  float scale = 0, x = 0;
  int32_t y = 0;
  float speed = 0;
  int32_t alpha = 255;
  int32_t image = 0;  // 0..6
  int picture = -1;   // the image at half this cloud's size, with its alpha, made at its first draw
};

class CloudGroup final : public FlyingGroup {
 public:
  static constexpr int32_t Images = 7;
  // Clouds are soft: they are drawn at half the screen's resolution into a layer of their own,
  // which is stretched over the screen once, for a quarter of their pixels and memory.
  static constexpr int32_t LayerDivisor = 2;

  CloudGroup();
  ~CloudGroup() override;

  const char* name() const override { return "clouds"; }
  int32_t dumpValue() const override { return clouds.count; }
  void reset() override;
  void applyLevel(int32_t level, int32_t viewBottom) override;
  void update(int32_t viewBottom) override;
  void draw(int32_t viewBottom) const override;
  // A level's cloud settings; the highest alpha is always 255 and the next cloud comes at once.
  void setParameters(int32_t interval, float scaleMean, float speedMean, int32_t lowestAlpha);

  FlyingList<Cloud> clouds;  // ascending scale
  int images[Images] = {};
  int32_t widths[Images] = {};
  int32_t heights[Images] = {};
  int layer = -1;
  int32_t timer = 0;
  int32_t interval = 0;  // 0: no spawning
  float scaleMean = 0;
  float speedMean = 0;
  int32_t lowestAlpha = 0;
  int32_t highestAlpha = 255;

 private:
  void clear();
  void spawn(int32_t viewBottom);
};

}  // namespace Ostrel
