// The falling piece's frame: fall, rest and lock, side steps and the turn.
#include "round/falling_piece.h"

#include "input/controller.h"
#include "platform/platform.h"
#include "round/round_sounds.h"

namespace Ostrel {

PieceResult FallingPiece::update(CtrlrBase& controller, Stage& stage, float fallSpeed,
                                 const RoundSounds& sounds) {
  y += (controller.downHeld() && fallSpeed < DownHeldFallSpeed) ? DownHeldFallSpeed : fallSpeed;

  if (stage.touchesDown(at(), y)) {
    if (lockTimer > LockLimit) {
      lockTimer = 0;
      return stage.settle(at()) ? PieceResult::Locked : PieceResult::ToppedOut;
    }
    lockTimer += LockTimerStep;
    if (lockTimer == LockTimerStep) sounds.land.play();
  } else {
    lockTimer = 0;
  }

  if (!controller.leftHeld() && pendingStep == -1) pendingStep = 0;
  if (!controller.rightHeld() && pendingStep == 1) pendingStep = 0;
  if (controller.leftRepeated() || pendingStep == -1) tryStep(stage, -1);
  if (controller.rightRepeated() || pendingStep == 1) tryStep(stage, 1);
  if (controller.decidePressed()) turn(stage, sounds);
  return PieceResult::Falling;
}

bool FallingPiece::fitsAt(const Stage& stage, int32_t trialColumn, int32_t trialOrientation) const {
  return stage.sideContacts(PieceAt{*shape, trialOrientation, trialColumn, y}).free();
}

void FallingPiece::tryStep(const Stage& stage, int32_t direction) {
  if (fitsAt(stage, column + direction, orientation)) {
    column += direction;
    pendingStep = 0;
  } else {
    // Held against a block, the step is tried again every frame, so the piece slips into a gap
    // as soon as it falls level with it.
    pendingStep = direction;
  }
}

void FallingPiece::turn(const Stage& stage, const RoundSounds& sounds) {
  const int32_t before = orientation;
  orientation = turnClockwise(orientation);
  const SideContacts contacts = stage.sideContacts(at());
  const int32_t n = shape->gridSize();
  if (!contacts.free()) {
    // One kick at most, away from the side that collides; a piece wedged on both sides stays.
    int32_t kicked = column;
    if (contacts.left == SideContacts::NoContact) {
      kicked = column - (n - contacts.right);
    } else if (contacts.right == SideContacts::NoContact) {
      kicked = column + contacts.left + 1;
    }
    if (kicked != column && fitsAt(stage, kicked, orientation)) {
      column = kicked;
    } else {
      orientation = before;
    }
  }
  if (orientation != before) Platform::playSound(sounds.turn);
}

}  // namespace Ostrel
