// Making and tearing down the round object, loading a stage into it and spawning its pieces.
#include "round/manager.h"

#include "pieces/piece_bag.h"
#include "platform/platform.h"
#include "stages/stage_loader.h"

namespace Ostrel {

namespace {
constexpr int SoundBuffers = 3;
// Copies of each effect that may sound over itself.
constexpr uint32_t BrakeCopies = 3;
constexpr uint32_t AuraCopies = 3;
constexpr uint32_t LandCopies = 2;
constexpr uint32_t Land2Copies = 3;
constexpr uint32_t EraseAuraCopies = 3;
constexpr uint32_t StoryCharCopies = 1;
}  // namespace

Manager::Manager() : Manager(StageOrderPath) {}

Manager::Manager(const char* orderPath) : stage(orderPath) {
  piece.owner = this;
  rowQueue.owner = this;
  // Never more rows than the field has, so appending never reallocates during play.
  rowQueue.entries.reserve(FieldRows);
  tokens.owner = this;
  fallingBlocks.owner = this;
  debris.owner = this;
  brake.load("data/se/brake.ogg", BrakeCopies);
  aura.load("data/se/aura.ogg", AuraCopies);
  land.load("data/se/land.ogg", LandCopies);
  land2.load("data/se/land2.ogg", Land2Copies);
  eraseAura.load("data/se/erase_aura.ogg", EraseAuraCopies);
  storyChar.load("data/se/char.ogg", StoryCharCopies);
  climber = std::make_unique<Climber>();
  climber->owner = this;
  roundSound = Platform::loadSound("data/se/round.ogg", SoundBuffers);
  cursor = Platform::loadSound("data/se/cursor.mp3", SoundBuffers);
  decision = Platform::loadSound("data/se/decision.mp3", SoundBuffers);
  barabara = Platform::loadSound("data/se/barabara.ogg", SoundBuffers);
  oneUp = Platform::loadSound("data/se/1up.mp3", SoundBuffers);
  missJingle = Platform::loadSound("data/bgm/miss.ogg", SoundBuffers);
}

Manager::~Manager() {
  climber.reset();
  stage.PieceBag.clear();
  for (int handle : {missJingle, roundSound, cursor, decision, barabara, oneUp}) {
    Platform::releaseSound(handle);
  }
  storyChar.release();
  eraseAura.release();
  land2.release();
  land.release();
  aura.release();
  brake.release();
}

void Manager::LoadStage(int stageNumber) {
  const StageLoadResult loaded = loadStageFile(stage, stageNumber, commandLineStage);
  speedupEvery = loaded.speedupEvery;
  speedupRatio = loaded.speedupRatio;
  climber->x = loaded.climberX;
  climber->y = loaded.climberY;
  climber->vx = ClimberStartVx;
  climber->vy = ClimberStartVy;
  climber->active = true;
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
