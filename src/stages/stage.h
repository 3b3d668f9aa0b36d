// The round's play field and stage data: 12 x 28 cells, world position, backdrop colours, target
// count and the list of stage names in play order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace Ostrel {

class Manager;

constexpr int FieldColumns = 12;
constexpr int FieldRows = 28;
constexpr int FieldCells = FieldColumns * FieldRows;
// Rows 0..3 lie above the visible field: a stage file describes rows 4..27 only.
constexpr int HiddenRows = 4;
constexpr int FirstVisibleCell = HiddenRows * FieldColumns;

namespace CellKind {
constexpr int Empty = 0;
constexpr int Block = 1;   // left by a landed piece or placed by the stage file
constexpr int Target = 2;  // placed only by the stage file; never moves
}  // namespace CellKind

// Appearance 0..13 picks the look: block sprite appearance, or target sprite appearance + 14.
struct Cell {
  int kind = CellKind::Empty;
  int appearance = 0;
};

constexpr const char* StageOrderPath = "stage/_order.txt";

// The stage names of an order file, in file order. A record whose first field begins with "*" is
// left out (a stage taken out of the sequence); further fields are ignored. Throws FileOpenErr or
// FileReadErr.
std::vector<std::string> readStageOrder(const char* path = StageOrderPath);

// A plain holder: the stage load (stage_loader.h) fills it, the round's field operations work on it.
class Stage {
 public:
  // All cells empty and no names.
  Stage() = default;
  // All cells empty, names read from the order file (throws as readStageOrder does).
  explicit Stage(const char* orderPath) : StageOrder(readStageOrder(orderPath)) {}

  Manager* owner = nullptr;
  // World x of the field's left edge and world y of the top of row 4.
  int x = 0;
  int y = 0;
  // Row-major: index = row x 12 + column.
  std::array<Cell, FieldCells> cells{};
  Platform::Colour backColour = 0;
  Platform::Colour prevBackColour = 0;
  int backAlpha = 0;
  int prevBackAlpha = 0;
  std::vector<std::string> StageOrder;
  int targetsLeft = 0;
};

}  // namespace Ostrel
