// The operations every shape shares: its lowest row.
#include "pieces/align.h"

namespace Ostrel::Info {

int Align::bottomExtent(int orientation) const {
  const int n = gridSize();
  int lastFilled = 0;
  for (int i = 0; i < n * n; ++i) {
    if (isFilled(orientation, i % n, i / n)) lastFilled = i;
  }
  return lastFilled / n + 1;
}

}  // namespace Ostrel::Info
