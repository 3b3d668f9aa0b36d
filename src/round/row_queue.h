// Rows waiting to be erased: each flashes (or at a top-out darkens) in turn, then goes.
#pragma once

#include <cstdint>
#include <vector>

namespace Ostrel {

enum class EraseMode : int32_t {
  Flash = 0,     // normal play and stage clears: flash, shatter, pay points
  Collapse = 2,  // top-out: darken from the top, then all rows fall apart together
};

// Timer and delay count this much per frame.
constexpr int32_t RowTimerStep = 15;
// A row's animation: 20 frames.
constexpr int32_t RowAnimationLength = 300;
// Each further row of one batch starts 5 frames after the one before.
constexpr int32_t RowBatchDelay = 75;

struct RowEntry {
  int32_t row;
  int32_t timer;
  int32_t delay;
};

struct RowQueue {
  // Empties the queue when the mode changes, then takes the mode.
  void useMode(EraseMode mode);
  // Appends one row of a batch; the n-th row of the batch waits n x RowBatchDelay.
  void append(int32_t row, int32_t indexInBatch);
  int32_t size() const { return int32_t(entries.size()); }

  std::vector<RowEntry> entries;
  int32_t rowsAnimating = 0;  // entries whose animation has not finished
  EraseMode eraseMode = EraseMode::Flash;
};

}  // namespace Ostrel
