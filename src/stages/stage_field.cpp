// The play field's questions and changes: cell kinds with walls and floor, contact and side
// probes for the falling piece, locking, clearing rows and dropping loose blocks.
#include "stages/stage.h"

namespace Ostrel {

namespace {
// A shape cell with nothing of the shape above it may overlap a block by this many pixels at
// its top without colliding sideways.
constexpr int TopSlack = 4;

// Calls visit(gx, gy) for every filled cell of a shape in an orientation, in row-major order.
template <typename Visit>
void forEachCell(const Info::Align& shape, int orientation, Visit visit) {
  const int n = shape.gridSize();
  for (int gy = 0; gy < n; ++gy) {
    for (int gx = 0; gx < n; ++gx) {
      if (shape.isFilled(orientation, gx, gy)) visit(gx, gy);
    }
  }
}
}  // namespace

CellKind Stage::cellKind(int column, int row) const {
  if (column < 0 || column >= FieldColumns || row >= FieldRows) return CellKind::Wall;
  if (row < 0) return CellKind::Empty;
  return cells[row * FieldColumns + column].kind;
}

bool Stage::touchesDown(const PieceAt& piece, float& y) const {
  const int row = fieldCellOf(piece.y);
  bool touches = false;
  forEachCell(piece.shape, piece.orientation, [&](int gx, int gy) {
    if (!touches && cellKind(piece.column + gx, row + gy + 1) != CellKind::Empty) touches = true;
  });
  if (touches) y = float(row * CellSize);
  return touches;
}

SideContacts Stage::sideContacts(const PieceAt& piece) const {
  SideContacts found;
  const Info::Align& shape = piece.shape;
  const int half = shape.gridSize() / 2;
  forEachCell(shape, piece.orientation, [&](int gx, int gy) {
    const int slack = shape.isFilled(piece.orientation, gx, gy - 1) ? 0 : TopSlack;
    const int firstRow = gy + fieldCellOf(piece.y + float(slack));
    const int lastRow = gy + fieldCellOf(piece.y + float(CellSize - 1));
    for (int row = firstRow; row <= lastRow; ++row) {
      if (cellKind(piece.column + gx, row) == CellKind::Empty) continue;
      if (gx < half) {
        if (found.left == SideContacts::NoContact || gx > found.left) found.left = gx;
      } else {
        if (found.right == SideContacts::NoContact || gx < found.right) found.right = gx;
      }
    }
  });
  return found;
}

bool Stage::settle(const PieceAt& piece) {
  bool inside = true;
  const int colour = piece.shape.blockColor();
  forEachCell(piece.shape, piece.orientation, [&](int gx, int gy) {
    const int row = fieldCellOf(piece.y + float(CellSize * gy));
    if (row < 0) {
      inside = false;
      return;
    }
    const int column = piece.column + gx;
    // A locking piece never overlaps a block, but a cell outside the grid must never be written.
    if (column < 0 || column >= FieldColumns || row >= FieldRows) return;
    cells[row * FieldColumns + column] = Cell{CellKind::Block, colour};
  });
  return inside;
}

bool Stage::rowIsFull(int row) const {
  for (int column = 0; column < FieldColumns; ++column) {
    if (cellKind(column, row) == CellKind::Empty) return false;
  }
  return true;
}

void Stage::clearRow(int row) {
  if (row < 0 || row >= FieldRows) return;
  rowShade[row] = 0;
  for (int column = 0; column < FieldColumns; ++column) {
    Cell& cell = cells[row * FieldColumns + column];
    if (cell.kind == CellKind::Target) --targetsLeft;
    cell = Cell{};
  }
}

void Stage::dropInto(int column, int row, CellKind kind, int appearance) {
  if (column < 0 || column >= FieldColumns) return;
  for (int r = std::min(row, FieldRows) - 1; r >= 0; --r) {
    if (cellKind(column, r) == CellKind::Empty) {
      cells[r * FieldColumns + column] = Cell{kind, appearance};
      return;
    }
  }
}

void Stage::setPieceRatios(const PieceRatioTable& ratios) {
  PieceRatios = ratios;
  PieceBag = makePieceBag(ratios);
}

}  // namespace Ostrel
