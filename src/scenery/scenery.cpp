// The scenery so far: a plain sky colour behind everything.
#include "scenery/scenery.h"

#include "platform/platform.h"

namespace Ostrel {

Scenery::Scenery() = default;
Scenery::~Scenery() = default;

void Scenery::resetScenery() {}
void Scenery::updateScenery() {}
void Scenery::drawScenery() {
  Platform::clearScreen();
}

}  // namespace Ostrel
