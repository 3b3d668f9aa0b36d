// The falling piece's frame and drawing, and the next-piece box.
#include "round/falling_piece.h"

#include "core/sprite_sheet.h"
#include "input/controller.h"
#include "platform/platform.h"
#include "round/manager.h"

namespace Ostrel {

PieceResult FallingPiece::update() {
  CtrlrBase& controller = *owner->controller;
  Stage& stage = owner->stage;

  const float fallSpeed = owner->fallSpeed;
  y += (controller.downHeld() && fallSpeed < DownHeldFallSpeed) ? DownHeldFallSpeed : fallSpeed;

  if (stage.touchesDown(at(), y)) {
    if (lockTimer > lockLimit) {
      lockTimer = 0;
      return stage.settle(at()) ? PieceResult::Locked : PieceResult::ToppedOut;
    }
    lockTimer += LockTimerStep;
    if (lockTimer == LockTimerStep) owner->land.play();
  } else {
    lockTimer = 0;
  }

  if (!controller.leftHeld() && pendingStep == -1) pendingStep = 0;
  if (!controller.rightHeld() && pendingStep == 1) pendingStep = 0;
  if (controller.leftRepeated() || pendingStep == -1) tryStep(-1);
  if (controller.rightRepeated() || pendingStep == 1) tryStep(1);
  if (controller.decidePressed()) turn();
  return PieceResult::Falling;
}

bool FallingPiece::fitsAt(int32_t trialColumn, int32_t trialOrientation) const {
  return owner->stage.sideContacts(PieceAt{*shape, trialOrientation, trialColumn, y}).free();
}

void FallingPiece::tryStep(int32_t direction) {
  if (fitsAt(column + direction, orientation)) {
    column += direction;
    pendingStep = 0;
  } else {
    // Held against a block, the step is tried again every frame, so the piece slips into a gap
    // as soon as it falls level with it.
    pendingStep = direction;
  }
}

void FallingPiece::turn() {
  const int32_t before = orientation;
  orientation = turnClockwise(orientation);
  const SideContacts contacts = owner->stage.sideContacts(at());
  const int32_t n = shape->gridSize();
  if (!contacts.free()) {
    // One kick at most, away from the side that collides; a piece wedged on both sides stays.
    int32_t kicked = column;
    if (contacts.left == SideContacts::NoContact) {
      kicked = column - (n - contacts.right);
    } else if (contacts.right == SideContacts::NoContact) {
      kicked = column + contacts.left + 1;
    }
    if (kicked != column && fitsAt(kicked, orientation)) {
      column = kicked;
    } else {
      orientation = before;
    }
  }
  if (orientation != before) Platform::playSound(owner->roundSound);
}

void FallingPiece::draw() const {
  if (!shape || !TheSpriteSheet) return;
  const int sprite = (*TheSpriteSheet)[Sprite::Block + shape->blockColor()];
  const Stage& stage = owner->stage;
  // Field pixel (0, 0) is the top of row 0, HiddenRows above the stage's world y.
  const float left = float(stage.x - owner->scrollX);
  const float top = float(stage.y - HiddenRows * CellSize - owner->scrollY);
  const int n = shape->gridSize();
  for (int gy = 0; gy < n; ++gy) {
    for (int gx = 0; gx < n; ++gx) {
      if (!shape->isFilled(orientation, gx, gy)) continue;
      Platform::drawImageF(left + float(CellSize * (column + gx)), top + y + float(CellSize * gy), sprite,
                           true);
    }
  }
}

void NextPieceView::draw() const {
  if (TheSpriteSheet) Platform::drawImage(x, y, (*TheSpriteSheet)[Sprite::NextCaption], true);
  const int32_t next = owner->piece.next;
  if (next < 0 || next >= PieceCount || !PieceCatalogue[next]) return;
  const Info::Align& shape = *PieceCatalogue[next];
  // The shape's grid centred in a box four cells wide, under the caption.
  constexpr int BoxCells = 4;
  constexpr int BelowCaption = 36;
  shape.drawAt(x + (BoxCells - shape.gridSize()) * CellSize / 2, y + BelowCaption);
}

}  // namespace Ostrel
