// Cutting the sprite sheet. The order of the cuts matters: a later cut of a number replaces an
// earlier one (34-37 are first cut as quarters of the dark flash tile, then recut).
#include "core/sprite_sheet.h"

#include "platform/platform.h"
#include "textres/exceptions.h"

namespace Ostrel {

SpriteSheet* TheSpriteSheet = nullptr;

namespace {
constexpr int Cell = 24;
constexpr int Half = 12;
constexpr int FlashX = 336;
}  // namespace

SpriteSheet::SpriteSheet(const char* path) {
  sheetImage = Platform::loadImage(path);
  if (sheetImage == -1) throw FileOpenErr(path);
  auto cut = [&](int number, int x, int y, int w, int h) {
    sprites[number] = Platform::subImage(x, y, w, h, sheetImage);
  };
  for (int n = 0; n < 14; ++n) cut(Sprite::Block + n, Cell * n, 0, Cell, Cell);
  cut(Sprite::Flash, FlashX, 0, Cell, Cell);
  for (int q = 0; q < 4; ++q)
    cut(Sprite::FlashQuarter + q, FlashX + Half * (q % 2), Half * (q / 2), Half, Half);
  for (int n = 0; n < 14; ++n) cut(Sprite::TargetBlock + n, Cell * n, Cell, Cell, Cell);
  cut(Sprite::FlashDark, FlashX, Cell, Cell, Cell);
  for (int q = 0; q < 4; ++q) cut(34 + q, FlashX + Half * (q % 2), Cell + Half * (q / 2), Half, Half);
  cut(Sprite::Climber, 0, 2 * Cell, Cell, 2 * Cell);
  for (int n = 0; n < 4; ++n) cut(Sprite::Token + n, Cell + Cell * n, 2 * Cell, Cell, Cell);
  cut(Sprite::NextCaption, Cell, 3 * Cell, 4 * Cell, Cell);
  for (int n = 0; n < 10; ++n) cut(Sprite::Digit + n, 5 * Cell + Cell * n, 2 * Cell, Cell, 36);
}

// The sheet and its sub-images are released with every other image when the platform shuts down.
SpriteSheet::~SpriteSheet() = default;

int SpriteSheet::operator[](int number) const {
  auto it = sprites.find(number);
  return it == sprites.end() ? -1 : it->second;
}

}  // namespace Ostrel
