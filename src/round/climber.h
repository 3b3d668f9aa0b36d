// The small character that lives in the field: it floats upwards, walks sideways, turns at
// blocks and walls, and clears the stage when it leaves the top of the screen.
#pragma once

#include <cstdint>

namespace Ostrel {

class Stage;

// Its upward pull per frame: the climber's vertical speed drops by this every frame. Subtracted
// in double precision and rounded back to float, so the float speeds match step for step.
constexpr double ClimberLift = 0.1;
// Bumping its head pushes it down at this speed.
constexpr float ClimberBumpSpeed = 2.0f;
// Half the sprite's height minus one, added to the stage's world y (the top of row 4, not of row 0)
// in the out-of-the-top test, so the centre must be more than 119 pixels above the screen's top edge.
constexpr int ClimberTopMargin = 23;
// The sprite's centre lies this far from its top-left corner.
constexpr int ClimberHalfWidth = 12;
constexpr int ClimberHalfHeight = 24;

// It floats in the stage's field, seen by a camera whose world y is scrollY.
struct Climber {
  // One frame of floating and walking; nothing while inactive.
  void updateClimber(const Stage& stage, int32_t scrollY);
  // True once scrollY > stage y + y + ClimberTopMargin: the sprite is then well out of sight.
  bool outOfTop(const Stage& stage, int32_t scrollY) const;

  // Field pixels of the sprite's centre; the only point that collides.
  float x = 0;
  float y = 0;
  float vx = 0;         // pixels per frame
  float vy = 0;         // negative is upwards
  bool active = false;  // set by a stage load, cleared when thrown off at a top-out
};

}  // namespace Ostrel
