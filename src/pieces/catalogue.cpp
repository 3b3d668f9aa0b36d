// The catalogue's storage: the 37 shapes built from the table's rows, in catalogue order.
#include "pieces/catalogue.h"

#include <vector>

#include "pieces/shapes.h"

namespace Ostrel {

std::array<const Info::Align*, PieceCount> PieceCatalogue{};

namespace {

// Cell (x, y) of a grid of side n turned k quarter turns clockwise, read from the base grid.
bool turnedCell(const char* base, int n, int k, int x, int y) {
  int bx = x, by = y;
  switch (k) {
    case 1:
      bx = y, by = n - 1 - x;
      break;
    case 2:
      bx = n - 1 - x, by = n - 1 - y;
      break;
    case 3:
      bx = n - 1 - y, by = x;
      break;
    default:
      break;
  }
  return base[by * n + bx] == '#';
}

constexpr std::array<const char*, PieceCount> ratioNamesOf() {
  std::array<const char*, PieceCount> names{};
  for (int i = 0; i < PieceCount; ++i) names[i] = Info::ShapeTable[i].ratioName;
  return names;
}

// Reserved to the full count before the first is built, so no shape moves once PieceCatalogue
// points at it.
std::vector<Info::Align> shapes;

}  // namespace

// Taken from the table at compile time, so the stage loader may read it whenever it starts.
constinit const std::array<const char*, PieceCount> PieceRatioNames = ratioNamesOf();

Info::Align::Align(const Info::ShapeRow& row, const Align* source) : shapeName(row.name), colour(row.colour) {
  if (row.grid) {
    size = gridSizeOf(row.grid);
    for (int k = 0; k < OrientationCount; ++k) {
      // With fewer distinct orientations 2 repeats 0 and 3 repeats 1 (or all repeat 0), so a
      // stick turned twice stands in the same column again. Each grid is turned from the base
      // directly, never from the previous one, so no step can carry another's mistake.
      const int distinct = k % row.stored;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) grids[k][y * size + x] = turnedCell(row.grid, size, distinct, x, y);
    }
    return;
  }
  // Mirroring across rows instead of columns in orientations 1 and 3 makes a mirror turn exactly
  // like a shape that stored the mirrored grids.
  size = source->gridSize();
  const int last = size - 1;
  for (int k = 0; k < OrientationCount; ++k) {
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        grids[k][y * size + x] =
            k % 2 == 0 ? source->isFilled(k, last - x, y) : source->isFilled(k, x, last - y);
      }
    }
  }
}

void BuildPieceCatalogue() {
  if (!shapes.empty()) return;
  shapes.reserve(PieceCount);
  for (int i = 0; i < PieceCount; ++i) {
    const Info::ShapeRow& row = Info::ShapeTable[i];
    const Info::Align* source = row.mirrors ? &shapes[Info::mirrorSourceOf(i)] : nullptr;
    PieceCatalogue[i] = &shapes.emplace_back(row, source);
  }
}

void FreePieceCatalogue() {
  PieceCatalogue.fill(nullptr);
  shapes = std::vector<Info::Align>();
}

}  // namespace Ostrel
