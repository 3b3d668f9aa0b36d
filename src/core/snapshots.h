// The snapshots a recorded game restores of the piece generator, the controller and the scenery:
// plain values that their owners make and take back, declared here, below them all, so that the
// recording's file can hold them.
#pragma once

#include <array>
#include <cstdint>

namespace Ostrel {

// The C runtime generator that draws the pieces: its seed and the draws made since.
struct PieceSnapshot {
  uint32_t seed = 0;
  uint64_t draws = 0;
};

// One logical button: its state and its time stamps.
struct ButtonSnapshot {
  int32_t state = 0, pressInterval = 0, pressTime = 0, lastElapsed = 0;
};

// The controller: its input word and its buttons.
struct ControllerSnapshot {
  static constexpr std::size_t Buttons = 32;
  uint32_t inputWord = 0;
  std::array<ButtonSnapshot, Buttons> buttons{};
};

// The scenery: its updates so far (the stars twinkle on every eighth) and the view at the last one.
struct ScenerySnapshot {
  uint64_t updates = 0;
  int32_t view = 0;
};

}  // namespace Ostrel
