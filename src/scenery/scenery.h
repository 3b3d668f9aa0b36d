// The picture behind the play field: the sky by height, the backdrops, the stars and the flying
// objects. It scrolls with the round's camera at a quarter of its speed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/screen.h"
#include "platform/platform.h"
#include "scenery/balloons.h"
#include "scenery/clouds.h"
#include "scenery/meteors.h"
#include "scenery/stars.h"
#include "scenery/vehicle.h"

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

  // Loads the flying objects' pictures, places the stars, then the backdrops and the sounds.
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
  // The sky's colour at scenery row y. The key search goes forward from skySearch, so the rows of
  // one draw must come top to bottom after skySearch is set to 0.
  Platform::Colour skyColourAt(int32_t y);

  // The fields of the state dump: a comma-separated list of JSON members without braces.
  std::string dumpFields() const;

  int32_t viewBottom = 0;  // scenery y of the screen's bottom edge; the ground is y 0
  // The sky's colour keys from space down to the ground; the height gauge reads them too.
  std::vector<ColourKey> colourKeys;
  std::vector<Backdrop> backdrops;
  BalloonGroup balloons{*this};
  CloudGroup clouds{*this};
  Vehicle vehicle{*this};
  MeteorGroup meteors{*this};
  StarField stars;
  int airlinerSound = -1;
  int rocketSound = -1;
  int32_t skySearch = 0;

 private:
  void drawSkyRows();
  // The sky's rows, the stars and the backdrops at the view's height.
  void drawStill();

  // What stands still behind the flying objects (the sky's rows, the stars, the backdrops) kept as
  // one opaque picture, drawn again only when the view moves or the stars twinkle.
  int skyPicture = -1;
  int32_t skyPictureBottom = 0;
  int32_t skyPictureTwinkles = 0;
  bool skyPictureReady = false;
};

namespace Testing {
// Forgets the level last applied and restarts the twinkle count, as at program start.
void resetSceneryCounters();
}  // namespace Testing

}  // namespace Ostrel
