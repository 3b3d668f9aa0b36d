// The operations every shape shares: its lowest row, and drawing it in the boxes that show shapes.
#include "pieces/align.h"

#include "core/sprite_sheet.h"
#include "platform/platform.h"

namespace Ostrel::Info {

int Align::bottomExtent(int orientation) const {
  const int n = gridSize();
  int lastFilled = 0;
  for (int i = 0; i < n * n; ++i) {
    if (isFilled(orientation, i % n, i / n)) lastFilled = i;
  }
  return lastFilled / n + 1;
}

void Align::drawAt(int x, int y) const {
  if (!TheSpriteSheet) return;
  const int sprite = (*TheSpriteSheet)[Sprite::Block + blockColor()];
  const int n = gridSize();
  for (int cy = 0; cy < n; ++cy) {
    for (int cx = 0; cx < n; ++cx) {
      if (isFilled(0, cx, cy)) Platform::drawImage(x + CellSize * cx, y + CellSize * cy, sprite, true);
    }
  }
}

}  // namespace Ostrel::Info
