// Making and tearing down the round object, loading a stage into it and spawning its pieces.
#include "round/manager.h"

#include "pieces/piece_bag.h"
#include "stages/stage_loader.h"

namespace Ostrel {

Manager::Manager(CtrlrBase& controller, const RoundSounds& sounds, const char* orderPath)
    : RoundState(orderPath), controller(controller), sounds(sounds) {
  // Never more rows than the field has, so appending never reallocates during play.
  rowQueue.entries.reserve(FieldRows);
}

Manager::~Manager() = default;

void Manager::LoadStage(int stageNumber) {
  const StageLoadResult loaded = loadStageFile(stage, stageNumber, commandLineStage);
  speedupEvery = loaded.speedupEvery;
  speedupRatio = loaded.speedupRatio;
  climber.x = loaded.climberX;
  climber.y = loaded.climberY;
  climber.vx = ClimberStartVx;
  climber.vy = ClimberStartVy;
  climber.active = true;
  piece.shape = loaded.firstShape;
  piece.next = loaded.nextIndex;
  piece.orientation = 0;
  piece.pendingStep = 0;
  piece.lockTimer = 0;
}

void Manager::spawnPiece() {
  // The load drew a first shape and a next one; the first spawn plays the next, so every piece
  // in play has been on show in the next-piece box.
  if (piece.next == NoPiece) piece.next = drawFromBag(stage.PieceBag);
  piece.shape = PieceCatalogue[piece.next];
  piece.next = drawFromBag(stage.PieceBag);
  piece.orientation = 0;
  piece.pendingStep = 0;
  const int n = piece.shape->gridSize();
  piece.column = (FieldColumns - n) / 2 + 1;
  // The lowest filled row just above the grid.
  piece.y = float(-CellSize * piece.shape->bottomExtent(0));

  const int32_t spawned = spawnedInStage++;
  if (spawned > 0 && speedupEvery > 0 && spawned % speedupEvery == 0 && fallSpeed < SpeedupCeiling) {
    fallSpeed *= speedupRatio;
    if (fallSpeed > MaxFallSpeed) {
      fallSpeed = MaxFallSpeed;
    } else {
      banner.startBanner(BannerKind::Speedup);
    }
  }
}

}  // namespace Ostrel
