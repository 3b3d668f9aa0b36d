// The climber's float, walk and bounce, and the stage-clear test it takes part in.
#include "round/climber.h"

#include "round/manager.h"

namespace Ostrel {

bool Climber::outOfTop(const Stage& stage, int32_t scrollY) const {
  return float(scrollY) > float(stage.y) + y + float(ClimberTopMargin);
}

void Climber::updateClimber(const Stage& stage, int32_t scrollY) {
  if (!active) return;
  vy = float(vy - ClimberLift);

  x += vx;
  int column = fieldCellOf(x);
  int row = fieldCellOf(y);
  if (stage.cellKind(column, row) != CellKind::Empty) {
    x = vx < 0 ? float(column * CellSize + CellSize) : float(column * CellSize - 1);
    vx = -vx;
  }

  // Above the screen nothing stops it: it leaves for good, rising faster each frame.
  const bool aboveScreen = outOfTop(stage, scrollY);
  y += vy;
  if (aboveScreen) return;
  column = fieldCellOf(x);
  row = fieldCellOf(y);
  if (stage.cellKind(column, row) != CellKind::Empty) {
    y = vy < 0 ? float(row * CellSize + CellSize) : float(row * CellSize - 1);
    vy = vy < 0 ? ClimberBumpSpeed : 0.0f;
  }
}

bool RoundState::stageCleared() const {
  return climber.outOfTop(stage, scrollY) || stage.targetsLeft == 0;
}

}  // namespace Ostrel
