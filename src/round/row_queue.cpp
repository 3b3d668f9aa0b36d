// The erase animation: queued rows flash and shatter into debris and score tokens, or, after a
// top-out, darken from the top and fall apart all together.
#include "round/row_queue.h"

#include "platform/platform.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
constexpr int32_t FlashOpacity = 255;      // a flash runs up to this opacity
constexpr int32_t CollapseDarkness = 128;  // a collapsing row darkens by up to this
constexpr int32_t CellCentre = CellSize / 2;
}  // namespace

void RowQueue::useMode(EraseMode mode) {
  if (eraseMode != mode) {
    entries.clear();
    rowsAnimating = 0;
  }
  eraseMode = mode;
}

void RowQueue::append(int32_t row, int32_t indexInBatch) {
  entries.push_back(RowEntry{row, 0, RowBatchDelay * indexInBatch});
  ++rowsAnimating;
}

void Manager::updateRowQueue() {
  std::vector<RowEntry>& entries = rowQueue.entries;
  if (rowQueue.eraseMode == EraseMode::Collapse) {
    if (entries.empty()) return;
    if (rowQueue.rowsAnimating == 0) {
      // Every row has darkened: all of them fall apart at once and the climber is thrown off.
      while (!entries.empty()) eraseRow(0);
      throwClimber();
      climber.active = false;
      return;
    }
    for (RowEntry& e : entries) {
      if (e.delay > 0) {
        e.delay -= RowTimerStep;
      } else if (e.timer < RowAnimationLength) {
        e.timer += RowTimerStep;
        if (e.timer < RowAnimationLength) {
          stage.rowShade[e.row] = -(e.timer * CollapseDarkness) / RowAnimationLength;
        } else {
          e.timer = RowAnimationLength;
          --rowQueue.rowsAnimating;
        }
      }
    }
    return;
  }

  for (std::size_t i = 0; i < entries.size();) {
    RowEntry& e = entries[i];
    if (e.delay > 0) {
      e.delay -= RowTimerStep;
    } else if (e.timer < RowAnimationLength) {
      e.timer += RowTimerStep;
      if (e.timer < RowAnimationLength) {
        stage.rowShade[e.row] = e.timer * FlashOpacity / RowAnimationLength;
      } else {
        e.timer = RowAnimationLength;
        eraseRow(i);
        --rowQueue.rowsAnimating;
        continue;  // the next entry has moved into this place
      }
    }
    ++i;
  }
}

void Manager::eraseRow(std::size_t entry) {
  const int32_t row = rowQueue.entries[entry].row;
  const Cell* cells = &stage.cells[row * FieldColumns];
  if (rowQueue.eraseMode == EraseMode::Collapse) {
    for (int column = 0; column < FieldColumns; ++column) {
      if (cells[column].kind != CellKind::Empty) makeFallingApart(column, row);
    }
    stage.clearRow(row);
    Platform::playSound(sounds.collapse);
  } else {
    for (int column = 0; column < FieldColumns; ++column) {
      if (cells[column].kind != CellKind::Empty) makeShatter(column, row);
    }
    // Tokens leave from the centres of the cells, on the screen as the camera shows them now.
    const int32_t left = stage.x - scrollX;
    const int32_t top = stage.y - HiddenRows * CellSize - scrollY;
    for (int column = 0; column < FieldColumns; ++column) {
      if (cells[column].kind == CellKind::Empty) continue;
      makeToken(float(left + CellSize * column + CellCentre), float(top + CellSize * row + CellCentre),
                chain);
    }
    sounds.aura.play();
    stage.clearRow(row);
    sounds.brake.play();
  }
  rowQueue.entries.erase(rowQueue.entries.begin() + std::ptrdiff_t(entry));
}

}  // namespace Ostrel
