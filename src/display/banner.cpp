// Making, starting and releasing the banner.
#include "display/banner.h"

#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr uint32_t WarnCopies = 2;  // the second warning may start while the first still sounds
}

Banner::Banner() {
  speedupImage = Platform::loadImage("data/gph/speedup.png");
  Platform::imageSize(speedupImage, &width, &height);
  bonusImage = Platform::loadImage("data/gph/bonus.png");
  warn.load("data/se/warn.ogg", WarnCopies);
}

Banner::~Banner() {
  Platform::releaseImage(speedupImage);
  Platform::releaseImage(bonusImage);
  warn.release();
}

void Banner::startBanner(uint8_t newKind) {
  counter = 0;
  kind = newKind;
}

// The banner's counter runs; its warning and picture are still to come.
void Banner::updateBanner() {
  if (counter < IdleCounter) counter += 15;
}

void Banner::drawBanner() const {}

}  // namespace Ostrel
