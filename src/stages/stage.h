// The round's play field and stage data: 12 x 28 cells, world position, backdrop colours, target
// count and the list of stage names in play order.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "pieces/align.h"
#include "pieces/piece_bag.h"
#include "platform/platform.h"

namespace Ostrel {

constexpr int FieldColumns = 12;
constexpr int FieldRows = 28;
constexpr int FieldCells = FieldColumns * FieldRows;
// Rows 0..3 lie above the visible field: a stage file describes rows 4..27 only.
constexpr int HiddenRows = 4;
constexpr int FirstVisibleCell = HiddenRows * FieldColumns;

enum class CellKind : int32_t {
  Empty = 0,
  Block = 1,   // left by a landed piece or placed by the stage file
  Target = 2,  // placed only by the stage file; never moves
  Wall = 3,    // beside or below the grid: walls and floor block like blocks
};

// Appearance 0..13 picks the look: block sprite appearance, or target sprite appearance + 14.
struct Cell {
  CellKind kind = CellKind::Empty;
  int appearance = 0;
};

constexpr const char* StageOrderPath = "stage/_order.txt";

// The stage names of an order file, in file order. A record whose first field begins with "*" is
// left out (a stage taken out of the sequence); further fields are ignored. Throws FileOpenErr or
// FileReadErr.
std::vector<std::string> readStageOrder(const char* path = StageOrderPath);

// The colliding shape columns a probe found: the right-most of the shape's left half and the
// left-most of its right half, each NoContact when nothing collides there.
struct SideContacts {
  static constexpr int NoContact = -1;
  int left = NoContact;
  int right = NoContact;
  bool free() const { return left == NoContact && right == NoContact; }
};

// Field row or column of a field pixel coordinate: the whole pixels, rounded down to a cell, so
// -1..-24 give -1. Far-off values are held to a range that is outside the grid all the same.
inline int fieldCellOf(float pixel) {
  constexpr double FarOff = 1.0e6;
  const double cell = std::floor(std::trunc(double(pixel)) / CellSize);
  return int(std::clamp(cell, -FarOff, FarOff));
}

// A shape standing at a place in the field: the part of a falling piece the field's probes read.
struct PieceAt {
  const Info::Align& shape;
  int orientation = 0;
  int column = 0;  // field column of the shape grid's left edge
  float y = 0;     // field y of the grid's top edge; negative above row 0
};

// The field of a stage attempt: the stage load (stage_loader.h) fills it, the round plays on it.
class Stage {
 public:
  // All cells empty and no names.
  Stage() = default;
  // All cells empty, names read from the order file (throws as readStageOrder does).
  explicit Stage(const char* orderPath) : StageOrder(readStageOrder(orderPath)) {}

  // World x of the field's left edge and world y of the top of row 4.
  int x = 0;
  int y = 0;
  // Per row: 0 drawn plainly, v > 0 a flash of opacity v over its blocks, v < 0 its blocks
  // darkened to brightness 255 + v. The erase animation writes it.
  std::array<int, FieldRows> rowShade{};
  // Row-major: index = row x 12 + column.
  std::array<Cell, FieldCells> cells{};
  Platform::Colour backColour = 0;
  Platform::Colour prevBackColour = 0;
  int backAlpha = 0;
  int prevBackAlpha = 0;
  std::vector<std::string> StageOrder;
  int targetsLeft = 0;
  // The stage's ratios, kept after the bag is made for the pause screen's list, and the bag the
  // next shapes are drawn from. Every stage load replaces both.
  PieceRatioTable PieceRatios = DefaultPieceRatios;
  std::vector<int> PieceBag;

  // Kind at a column and row: CellKind::Wall beside and below the grid, empty above it.
  CellKind cellKind(int column, int row) const;
  // Whether the piece rests on something; if so y is raised to the row boundary.
  bool touchesDown(const PieceAt& piece, float& y) const;
  // Where the piece, at its column, y and orientation, would overlap blocks or walls. A cell with
  // nothing of the shape above it may overlap a block by up to 4 pixels at its top, so a piece
  // slides into a gap a little before it is exactly level with it.
  SideContacts sideContacts(const PieceAt& piece) const;
  // Writes the piece's cells as blocks; false when a cell lay above the grid (it is left out).
  bool settle(const PieceAt& piece);
  bool rowIsFull(int row) const;
  // Empties a row (its target blocks are counted off) and ends its shading.
  void clearRow(int row);
  // Puts a loose block into the first open cell above row in its column; lost when none is open.
  void dropInto(int column, int row, CellKind kind, int appearance);
  // Makes these ratios the stage's and its bag from them.
  void setPieceRatios(const PieceRatioTable& ratios);
};

}  // namespace Ostrel
