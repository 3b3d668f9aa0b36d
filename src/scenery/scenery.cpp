// The scenery so far: a plain sky colour behind everything.
#include "scenery/scenery.h"

#include "platform/platform.h"

namespace Ostrel {

Scenery::Scenery()
    : colourKeys{
          {-4060, 0, 0, 0},       // space
          {-3264, 28, 43, 63},    // the top of the stratosphere
          {-2688, 0, 128, 255},   // deep blue
          {-960, 128, 192, 255},  // day sky
          {-300, 240, 240, 240},  // haze over the city
          {0, 240, 240, 240},     // the ground
          // After the ground on purpose: a search from the top passes entries 5 and 6 for every y
          // at or below the ground, so under it the sky is black.
          {-1, 0, 0, 0},
      } {}
Scenery::~Scenery() = default;

void Scenery::resetScenery() {}
void Scenery::updateScenery() {}
void Scenery::drawScenery() {
  Platform::clearScreen();
}

}  // namespace Ostrel
