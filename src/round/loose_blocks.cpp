// After an erase every ordinary block comes loose and falls until it lands again; target blocks
// stay where they are.
#include "round/manager.h"

namespace Ostrel {

namespace {
constexpr float LooseStartSpeed = 1.0f;
constexpr float LooseGravity = 1.0f;  // the fall gains a pixel per frame every frame
constexpr int32_t BlockBottom = CellSize - 1;
}  // namespace

void loosenBlocks(Stage& stage, FallingBlockPool& fallingBlocks) {
  for (int i = 0; i < FieldCells; ++i) {
    Cell& cell = stage.cells[i];
    if (cell.kind != CellKind::Block) continue;
    // The pool has a slot for every cell, so it never runs out here.
    if (FallingBlock* b = fallingBlocks.take()) {
      b->active = true;
      b->column = i % FieldColumns;
      b->y = float(CellSize * (i / FieldColumns));
      b->speed = LooseStartSpeed;
      b->appearance = cell.appearance;
    }
    cell = Cell{};
  }
}

bool FallingBlock::updateFallingBlock(const FallingBlockPool& pool, Stage& stage) {
  const float old = y;
  y += speed;
  // Blocks in one column never overlap: the upper waits while the lower moves away.
  bool blocked = false;
  for (const FallingBlock& other : pool.entries) {
    if (&other == this || !other.active || other.column != column) continue;
    if (other.y + float(BlockBottom) >= y && y + float(BlockBottom) >= other.y) {
      blocked = true;
      break;
    }
  }
  if (blocked) {
    y = old;
  } else {
    speed += LooseGravity;
  }

  const int row = fieldCellOf(y + float(BlockBottom));
  if (stage.cellKind(column, row) == CellKind::Empty) return false;
  stage.dropInto(column, row, CellKind::Block, appearance);
  active = false;
  return true;
}

void updateLooseBlocks(FallingBlockPool& fallingBlocks, Stage& stage, const SoundList& land) {
  for (FallingBlock& b : fallingBlocks.entries) {
    if (b.active && b.updateFallingBlock(fallingBlocks, stage)) land.play();
  }
}

int32_t settleChains(Stage& stage, FallingBlockPool& fallingBlocks) {
  static const SoundList Silent;
  int32_t erased = 0;
  for (;;) {
    bool any = false;
    for (int row = FieldRows - 1; row >= 0; --row) {
      if (!stage.rowIsFull(row)) continue;
      stage.clearRow(row);
      ++erased;
      any = true;
    }
    if (!any) return erased;
    loosenBlocks(stage, fallingBlocks);
    while (fallingBlocks.activeCount() > 0) updateLooseBlocks(fallingBlocks, stage, Silent);
  }
}

}  // namespace Ostrel
