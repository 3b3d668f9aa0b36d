// The scenery: its flying groups, construction, the sky's colours and the order of drawing.
#include "scenery/scenery.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/json.h"
#include "scenery/balloons.h"
#include "scenery/clouds.h"
#include "scenery/meteors.h"
#include "scenery/vehicle.h"

namespace Ostrel {

namespace {

constexpr int32_t Percent = 100;     // the sky blends between two keys in whole percent steps
constexpr int32_t TwinkleEvery = 8;  // updates between two twinkles of the stars

struct BackdropPlace {
  const char* name;
  int32_t x, bottomY;
};
constexpr BackdropPlace BackdropPlaces[] = {
    {"jupiter", 770, -6144}, {"mars", 897, -4992},   {"stratosphere", 0, -3264},
    {"city", 0, 0},          {"gameover", 443, 440}, {"gameover_text", 430, 608},
};

template <typename G>
std::unique_ptr<FlyingGroup> make() {
  return std::make_unique<G>();
}

// The flying groups from the farthest to the nearest: the order of their updates (which draw
// from the effects' generator in turn) and of their drawing. Each group switches itself on and
// off by the height levels of its own table.
using MakeGroup = std::unique_ptr<FlyingGroup> (*)();
constexpr MakeGroup FlyingGroups[] = {
    make<CloudGroup>,
    make<BalloonGroup>,
    make<MeteorGroup>,
    make<Vehicle>,
};

int32_t levelAt(int32_t viewBottom) {
  return viewBottom / -Scenery::LevelHeight;
}

}  // namespace

Scenery::Scenery() {
  // Most of these pictures show only higher up: they are decoded beside the start, not in it.
  Platform::loadImagesInBackground(true);
  for (MakeGroup makeGroup : FlyingGroups) groups.push_back(makeGroup());
  stars.generate();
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
  viewBottom = 0;
  skyPicture = Platform::makeImage(ScreenWidth, ScreenHeight);
}

Scenery::~Scenery() {
  Platform::releaseImage(skyPicture);
  for (Backdrop& b : backdrops) Platform::releaseImage(b.image);
  backdrops.clear();
  // The nearest first, as they were made the other way round.
  while (!groups.empty()) groups.pop_back();
}

void Scenery::resetScenery() {
  for (auto& g : groups) g->reset();
  // Replaying the levels passed gives the groups the settings of the current one.
  const int32_t level = levelAt(viewBottom);
  for (int32_t i = 0; i <= level; ++i) applyLevel(i);
}

void Scenery::updateScenery() {
  const int32_t level = levelAt(viewBottom);
  if (level != lastLevel) {
    applyLevel(level);
    lastLevel = level;
  }
  lastView = viewBottom;
  const uint64_t count = updates++;
  if (count % TwinkleEvery == 0 && stars.starTop - viewBottom + ScreenHeight >= 0) stars.twinkle();
  for (auto& g : groups) g->update(viewBottom);
}

void Scenery::applyLevel(int32_t level) {
  for (auto& g : groups) g->applyLevel(level, viewBottom);
}

void Scenery::restore(const Snapshot& s) {
  // A snapshot holds no more than the count and the view: updates from a fresh count at that view
  // bring the twinkle's phase and the level applied where they stood (the flying objects they
  // leave go at the next reset).
  lastLevel = NoLevel;
  updates = 0;
  viewBottom = s.view;
  const uint64_t replayed = s.updates == 0 ? 0 : (s.updates - 1) % TwinkleEvery + 1;
  for (uint64_t i = 0; i < replayed; ++i) updateScenery();
  updates = s.updates;
  lastView = s.view;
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

  for (const auto& g : groups) g->draw(viewBottom);
}

std::string Scenery::dumpFields() const {
  Json::Members fields;
  fields.add("viewBottom", viewBottom).add("level", levelAt(viewBottom));
  // The groups by name, as the state dump has always named them.
  std::vector<const FlyingGroup*> byName;
  for (const auto& g : groups) byName.push_back(g.get());
  std::sort(byName.begin(), byName.end(), [](const FlyingGroup* a, const FlyingGroup* b) {
    return std::string_view(a->name()) < b->name();
  });
  for (const FlyingGroup* g : byName) fields.add(g->name(), g->dumpValue());
  return fields.str();
}

}  // namespace Ostrel
