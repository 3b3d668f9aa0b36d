// The screen cover between scenes and stage attempts: two walls of blocks that slide shut
// (Shutter) or a black veil (Fade), with their sounds and the matching music volume.
#pragma once

#include <cstdint>

#include "core/screen.h"

namespace Ostrel {

class Transition {
 public:
  enum class Kind : int32_t { Shutter = 0, Fade = 1 };
  enum class Direction : int32_t { Opening = -1, AtRest = 0, Closing = 1 };
  using enum Kind;
  using enum Direction;

  static constexpr float ShutterClosed = float(ScreenWidth / 2);  // each wall covers half of the screen
  static constexpr int32_t FadeOpaque = 500;

  // What a recorded game keeps of the cover.
  struct Snapshot {
    int32_t kind = int32_t(Shutter), direction = int32_t(AtRest);
    uint32_t progressBits = 0;  // the progress as it is stored, float or integer by the kind
    int32_t leftColour = 0, rightColour = 0;
    int64_t closedAt = 0;
  };

  void start(Kind newKind);
  void update();
  void draw() const;
  int musicVolume() const;  // 255 with the screen open, 0 with it covered

  // The walls' width in pixels (Shutter) or the veil's opacity scale (Fade).
  float shutterProgress() const { return progress.shutter; }
  int32_t fadeProgress() const { return progress.fade; }
  void setShutterProgress(float p) { progress.shutter = p; }
  void setFadeProgress(int32_t p) { progress.fade = p; }

  Snapshot snapshot() const;
  // The cover as it stood; its sounds stay.
  void restore(const Snapshot& snapshot);

  Kind kind = Shutter;
  Direction direction = AtRest;
  // One value seen two ways, as the two kinds need.
  union Progress {
    float shutter;
    int32_t fade;
  } progress{0.0f};
  int32_t leftColour = 0;
  int32_t rightColour = 0;
  int64_t closedAt = 0;  // millisecond clock when the shutter finished closing
  int closeSound = -1;
  int openSound = -1;
};

}  // namespace Ostrel
