// Stars: where they are, their twinkling colours, and the two tiles that cover the screen.
#include "scenery/stars.h"

#include "core/random.h"
#include "core/screen.h"

namespace Ostrel {

namespace {
constexpr int32_t BigStarOdds = 64;  // one star in 64 is a big one
constexpr int32_t BigRadius = 2;
constexpr int32_t SmallRadii = 2;  // the others have radius 0 or 1
constexpr int32_t Tints = 16;
constexpr int32_t Dims = 3;
constexpr int32_t ReddishTint = 0, YellowishTint = 1;
constexpr int32_t DimmestLight = 160, BrightestLight = 255;
}  // namespace

void StarField::generate() {
  for (Star& s : stars) {
    s.x = randomBelow(ScreenWidth);
    s.y = randomBelow(ScreenHeight);
    s.radius = randomBelow(BigStarOdds) == 0 ? BigRadius : randomBelow(SmallRadii);
    s.tint = randomBelow(Tints);
    // Big stars always shine at full light.
    s.dim = s.radius == BigRadius ? 1 : 1 + randomBelow(Dims);
  }
}

void StarField::twinkle() {
  ++twinkles;
  for (Star& s : stars) {
    const int32_t v = randomBetween(DimmestLight, BrightestLight);
    int32_t r = v, g = v, b = v;
    if (s.tint == ReddishTint) {
      g = v / 2;
      b = v / 2;
    } else if (s.tint == YellowishTint) {
      b = v / 2;
    }
    s.colour = Platform::rgb(r / s.dim, g / s.dim, b / s.dim);
  }
}

void StarField::draw(int32_t viewBottom) const {
  const int32_t b = starTop - viewBottom + ScreenHeight;  // the star region's lower edge
  if (b < 0) return;
  const int32_t offset = b - (b / ScreenHeight) * ScreenHeight;
  auto drawTile = [&](int32_t top) {
    for (const Star& s : stars) {
      const int32_t y = s.y + top;
      // Only the stars that reach the screen cost a draw.
      if (y + s.radius < 0 || y - s.radius >= ScreenHeight) continue;
      Platform::drawCircle(s.x, y, s.radius, s.colour, true, 1);
    }
  };
  if (b >= ScreenHeight) drawTile(offset);
  drawTile(offset - ScreenHeight);
}

}  // namespace Ostrel
