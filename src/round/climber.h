// The small character that lives in the field: it floats upwards, walks sideways, turns at
// blocks and walls, and clears the stage when it leaves the top of the screen.
#pragma once

namespace Ostrel {

class Manager;

// Its upward pull per frame: the climber's vertical speed drops by this every frame.
constexpr float ClimberLift = 0.1f;
// Bumping its head pushes it down at this speed.
constexpr float ClimberBumpSpeed = 2.0f;
// Half the sprite's height minus one: the climber's centre this far below the screen top still
// counts as on the screen.
constexpr int ClimberTopMargin = 23;

struct Climber {
  // One frame of floating and walking; nothing while inactive.
  void updateClimber();
  // True once its centre is more than ClimberTopMargin above the screen's top edge.
  bool outOfTop() const;

  // Field pixels of the sprite's centre; the only point that collides.
  float x = 0;
  float y = 0;
  float vx = 0;  // pixels per frame
  float vy = 0;  // negative is upwards
  Manager* owner = nullptr;
  bool active = false;  // set by a stage load, cleared when thrown off at a top-out
};

}  // namespace Ostrel
