// The banner's pictures, timing, warning sound and blinking.
#include "display/banner.h"

#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr uint32_t WarnCopies = 2;   // the second warning may start while the first still sounds
constexpr int32_t CounterStep = 15;  // per frame
// The banner hides while its counter is in [HideFrom, ShowAgainAt); the warning sounds again as
// it comes back.
constexpr int32_t HideFrom = 200;
constexpr int32_t ShowAgainAt = 400;
constexpr int PictureWidth = 1366;
constexpr int PictureHeight = 768;
}  // namespace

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

void Banner::updateBanner() {
  const int32_t u = counter;
  if (u >= IdleCounter) return;
  if (u == 0 || (prevCounter < ShowAgainAt && u >= ShowAgainAt)) warn.play();
  prevCounter = u;
  counter = u + CounterStep;
}

void Banner::drawBanner() const {
  if (counter >= IdleCounter || speedupImage == -1) return;
  if (counter >= HideFrom && counter < ShowAgainAt) return;
  // Both pictures share the speed-up picture's place, worked out once.
  if (!placed) {
    left = (PictureWidth - width) / 2;
    top = (PictureHeight - height) / 2;
    placed = true;
  }
  Platform::drawImage(left, top, kind == BannerKind::Bonus ? bonusImage : speedupImage, true);
}

}  // namespace Ostrel
