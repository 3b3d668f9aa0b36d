// The picture behind the play field: the sky by height, the backdrops, the stars and the flying
// objects. It scrolls with the round's camera at a quarter of its speed.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/screen.h"
#include "core/snapshots.h"
#include "platform/platform.h"
#include "scenery/flying.h"
#include "scenery/stars.h"

namespace Ostrel {

// A sky colour at a scenery height: between two keys the colour is blended.
struct ColourKey {
  int32_t key;  // scenery y; the ground is 0, negative upwards
  int32_t r, g, b;
};

// A picture standing at its place in the scenery.
struct Backdrop {
  int32_t x = 0;
  int32_t bottomY = 0;  // scenery y of its bottom edge
  int image = -1;
  int32_t width = 0, height = 0;
};

class Scenery {
 public:
  // One height level per 192 scenery pixels: a stage's screen height seen at a quarter speed.
  static constexpr int32_t LevelHeight = 192;

  using Snapshot = ScenerySnapshot;

  // Makes the flying groups (their pictures and sounds), places the stars, then the backdrops.
  Scenery();
  ~Scenery();
  Scenery(const Scenery&) = delete;
  Scenery& operator=(const Scenery&) = delete;

  // Empties the flying objects and replays the levels up to the current one.
  void resetScenery();
  // Applies a new level, twinkles the stars, then moves the flying objects.
  void updateScenery();
  void drawScenery();
  // What reaching height level n switches on or off.
  void applyLevel(int32_t level);

  Snapshot snapshot() const { return {updates, lastView}; }
  // Brings the stars' twinkle count and the level last applied where they stood at the snapshot.
  // It draws from the effects' generator: restore the generator after it.
  void restore(const Snapshot& snapshot);

  // The flying group of type G (null when there is none), to look inside.
  template <typename G>
  G* group() const {
    for (const auto& g : groups)
      if (auto* found = dynamic_cast<G*>(g.get())) return found;
    return nullptr;
  }

  // The sky's colour at scenery row y. The key search goes forward from skySearch, so the rows of
  // one draw must come top to bottom after skySearch is set to 0.
  Platform::Colour skyColourAt(int32_t y);

  // The fields of the state dump: a comma-separated list of JSON members without braces.
  std::string dumpFields() const;

  int32_t viewBottom = 0;  // scenery y of the screen's bottom edge; the ground is y 0
  // The sky's colour keys from space down to the ground; the height gauge reads them too.
  std::vector<ColourKey> colourKeys;
  std::vector<Backdrop> backdrops;
  StarField stars;
  int32_t skySearch = 0;

 private:
  static constexpr int32_t NoLevel = std::numeric_limits<int32_t>::max();

  void drawSkyRows();
  // The sky's rows, the stars and the backdrops at the view's height.
  void drawStill();

  // What stands still behind the flying objects (the sky's rows, the stars, the backdrops) kept as
  // one opaque picture, drawn again only when the view moves or the stars twinkle.
  int skyPicture = -1;
  int32_t skyPictureBottom = 0;
  int32_t skyPictureTwinkles = 0;
  bool skyPictureReady = false;

  // From the farthest to the nearest: each update and each drawing takes them in this order.
  std::vector<std::unique_ptr<FlyingGroup>> groups;
  // The level applied last: none yet when made, and no reset forgets it.
  int32_t lastLevel = NoLevel;
  uint64_t updates = 0;  // the stars twinkle on every eighth
  int32_t lastView = 0;  // the view at the last update
};

}  // namespace Ostrel
