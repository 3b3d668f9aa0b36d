// The picture behind the play field; it scrolls with the round's camera.
#pragma once

#include <cstdint>
#include <vector>

namespace Ostrel {

// A sky colour at a scenery height: between two keys the colour is blended.
struct ColourKey {
  int32_t key;  // scenery y; the ground is 0, negative upwards
  int32_t r, g, b;
};

class Scenery {
 public:
  Scenery();
  ~Scenery();
  Scenery(const Scenery&) = delete;
  Scenery& operator=(const Scenery&) = delete;

  void resetScenery();
  void updateScenery();
  void drawScenery();

  int32_t viewBottom = 0;  // scenery y of the screen's bottom edge; the ground is y 0
  // The sky's colour keys from space down to the ground; the height gauge reads them too.
  std::vector<ColourKey> colourKeys;
};

}  // namespace Ostrel
