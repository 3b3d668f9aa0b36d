// A shape of the falling pieces, built from its row of the catalogue table (shapes.h), and the
// orientation arithmetic every turn goes through.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Ostrel {

namespace Info {
class Align;
}

// Shapes in the catalogue; the index PieceCount itself stands for "no shape yet".
constexpr int PieceCount = 37;
constexpr int NoPiece = PieceCount;

// Pixels of one field cell, and so of one block sprite.
constexpr int CellSize = 24;

// One object per shape, by catalogue index; filled by BuildPieceCatalogue (catalogue.h).
extern std::array<const Info::Align*, PieceCount> PieceCatalogue;

// Orientations 0..3 are quarter turns clockwise from the base grid; sums wrap into 0..3 also
// when negative, so undoing a turn from 0 gives 3.
constexpr int OrientationCount = 4;
constexpr int turned(int orientation, int quarterTurns) {
  const int sum = (orientation + quarterTurns) % OrientationCount;
  return sum < 0 ? sum + OrientationCount : sum;
}
constexpr int turnClockwise(int orientation) {
  return turned(orientation, 1);
}
constexpr int turnBack(int orientation) {
  return turned(orientation, -1);
}

namespace Info {

// The largest grid a shape stands on, in cells along one side.
constexpr int MaxGridSize = 4;

// One row of the catalogue table. A shape either stores its own grids, turned from the base
// grid, or is the left-right mirror of an earlier shape and turns as the mirrored grids would.
struct ShapeRow {
  const char* name = nullptr;
  const char* ratioName = nullptr;  // the stage-file property that sets how often it comes
  int colour = 0;                   // the block sprite its cells are drawn and left with
  int stored = 0;                   // distinct orientations, 1, 2 or 4; 0 for a mirror: its source's
  const char* grid = nullptr;       // orientation 0 row by row from the top, '#' filled, '.' empty
  const char* mirrors = nullptr;    // for a mirror, the name of the shape it reflects, instead of a grid
};

// The side of a base grid, or 0 when its cell count is not a square the grids can hold.
constexpr int gridSizeOf(std::string_view grid) {
  for (int n = 1; n <= MaxGridSize; ++n)
    if (grid.size() == std::size_t(n * n)) return n;
  return 0;
}

class Align {
 public:
  // A mirror row needs its source shape, built before it; a row with a grid takes none.
  Align(const ShapeRow& row, const Align* source);

  const char* name() const { return shapeName; }
  int gridSize() const { return size; }
  // Coordinates outside 0..N-1 answer empty: the field asks for the row above a shape's top.
  // Only the low two bits of the orientation count, so no orientation reads outside the grids.
  bool isFilled(int orientation, int x, int y) const {
    return x >= 0 && x < size && y >= 0 && y < size && grids[orientation & 3][y * size + x];
  }
  int blockColor() const { return colour; }

  // Row of the lowest filled cell plus 1 (1 for a shape with no cell): how far a new piece must
  // stand above the field.
  int bottomExtent(int orientation) const;

 private:
  const char* shapeName = nullptr;
  int size = 0;
  int colour = 0;
  // All four orientations, N x N cells each in row-major order; a shape with fewer distinct
  // orientations repeats them.
  std::array<std::array<std::uint8_t, MaxGridSize * MaxGridSize>, OrientationCount> grids{};
};

}  // namespace Info
}  // namespace Ostrel
