// The piece in play: spawn position, fall, rest and lock, side steps, the turn with its one wall
// kick, and where the box that shows the next shape stands.
#pragma once

#include <cstdint>

#include "pieces/align.h"
#include "stages/stage.h"

namespace Ostrel {

class CtrlrBase;
class RoundSounds;

// The fall in field pixels per frame (the game's fallSpeed). Each stage attempt starts it at
// StartFallSpeed; spawns raise it and it never reaches a whole row, so a piece cannot jump over a
// block.
constexpr float StartFallSpeed = 2.0f;
constexpr float MaxFallSpeed = 23.0f;
// A speed-up is applied only below this speed. The cap keeps the speed under it, so speed-ups go
// on, and each product past the cap is set back to MaxFallSpeed without a banner.
constexpr float SpeedupCeiling = 24.0f;
// Holding down makes a piece fall at least this fast; a faster piece keeps its own speed.
constexpr float DownHeldFallSpeed = 13.0f;

// The lock timer counts this much per frame of rest; the piece locks once it passes the limit,
// in the 15th frame of rest.
constexpr int32_t LockTimerStep = 15;
constexpr int32_t LockLimit = 200;

// What update reports to the round flow.
enum class PieceResult : int32_t {
  Falling = 0,
  Locked = 1,
  ToppedOut = 2,  // locked with a cell above the field
};

class FallingPiece {
 public:
  // One frame in the stage's field at the game's fall speed, with the controller's buttons: fall,
  // rest and lock (with the land sound), side steps, turn (with its sound).
  PieceResult update(CtrlrBase& controller, Stage& stage, float fallSpeed, const RoundSounds& sounds);
  // Where the piece stands, for the field's probes; only while it has a shape.
  PieceAt at() const { return PieceAt{*shape, orientation, column, y}; }

  int32_t column = 0;  // field column of the shape grid's left edge
  float y = 0;         // field y of the grid's top edge; negative above row 0
  int32_t orientation = 0;
  const Info::Align* shape = nullptr;
  int32_t next = NoPiece;   // catalogue index of the shape to come
  int32_t lockTimer = 0;    // 0 while the piece is not resting
  int32_t pendingStep = 0;  // -1 or +1: a step held against a block, retried every frame

 private:
  void tryStep(const Stage& stage, int32_t direction);
  void turn(const Stage& stage, const RoundSounds& sounds);
  bool fitsAt(const Stage& stage, int32_t trialColumn, int32_t trialOrientation) const;
};

// Screen pixels of the top-left corner of the next-piece box's caption.
constexpr int32_t NextPieceViewX = 419;
constexpr int32_t NextPieceViewY = 96;

}  // namespace Ostrel
