// The picture behind the play field; it scrolls with the round's camera.
#pragma once

#include <cstdint>

namespace Ostrel {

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
};

}  // namespace Ostrel
