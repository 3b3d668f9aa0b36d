// A frame of play: the piece falls and locks, full rows are queued and erased, loose blocks fall
// and may complete the next link of a chain; a cleared stage and a top-out settle the field first.
#include "input/controller.h"
#include "platform/platform.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
constexpr int32_t SpawnWaitMs = 200;       // between a landing and the next piece
constexpr int32_t ExtraLifeEvery = 10000;  // points
constexpr int JingleVolume = 255;
}  // namespace

void Manager::updatePlay() {
  pauseScreen.updatePause(&controller, sounds.pause, sounds.resume, playerAway);
  if (pauseScreen.paused) return;

  climber.updateClimber(stage, scrollY);
  updateRowQueue();
  updateDebris();
  updateTokens();
  banner.updateBanner(sounds.warn);

  const int32_t before = score.points;
  score.update();
  if (score.points / ExtraLifeEvery != before / ExtraLifeEvery && step != Step::FinalBonus) {
    ++lives;
    Platform::playSound(sounds.extraLife);
  }

  switch (step) {
    case Step::PieceFalling: {
      if (queueAllRows()) {
        chain = 0;
        step = Step::StageCleared;
        break;
      }
      const PieceResult result = piece.update(controller, stage, fallSpeed, sounds);
      if (result == PieceResult::Locked) {
        ++piecesLanded;
        if (findFullRows()) {
          step = Step::ErasingRows;
        } else {
          step = Step::WaitingForPiece;
          waitStart = Platform::millis();
        }
      } else if (result == PieceResult::ToppedOut) {
        queueToppedOut();
        step = Step::ToppedOut;
        if (musicOn) {
          Platform::stopMusic();
          Platform::setSoundVolume(sounds.missJingle, JingleVolume);
          Platform::playSound(sounds.missJingle);
        }
      }
      break;
    }
    case Step::ErasingRows:
      if (rowQueue.size() == 0) {
        loosenBlocks(stage, fallingBlocks);
        step = Step::BlocksFalling;
      }
      break;
    case Step::BlocksFalling:
      updateLooseBlocks(fallingBlocks, stage, sounds.land2);
      if (activeFallingBlocks() == 0) {
        if (findFullRows()) {
          step = Step::ErasingRows;
        } else {
          step = Step::WaitingForPiece;
          waitStart = Platform::millis();
        }
      }
      break;
    case Step::WaitingForPiece:
      // A signed difference, so the clock's wrap-around does not stall the game.
      if (int32_t(uint32_t(Platform::millis()) - uint32_t(waitStart)) > SpawnWaitMs) {
        spawnPiece();
        chain = -1;
        step = Step::PieceFalling;
      }
      break;
    case Step::StageCleared:
      if (rowQueue.size() == 0 && activeDebris() == 0 && activeTokens() == 0 && score.idle() &&
          climber.outOfTop(stage, scrollY)) {
        if (stageIndex < int32_t(stage.StageOrder.size()) - 1) {
          step = Step::NextStage;
        } else {
          step = Step::FinalBonus;
          bonusStep = BonusStep::Starting;
          banner.startBanner(BannerKind::Bonus);
        }
      }
      break;
    case Step::NextStage:
      setPhase(Phase::Climbing);
      break;
    case Step::ToppedOut:
      if (rowQueue.size() == 0 && activeDebris() == 0 && activeTokens() == 0 && score.idle()) {
        setPhase(lives - 1 > 0 ? Phase::Miss : Phase::GameOver);
      }
      break;
    case Step::FinalBonus:
      updateFinalBonus();
      break;
    default:
      break;
  }
}

bool Manager::findFullRows() {
  rowQueue.useMode(EraseMode::Flash);
  bool anyFull = false;
  bool targetInFullRow = false;
  int32_t batch = 0;
  for (int row = FieldRows - 1; row >= 0; --row) {
    if (!stage.rowIsFull(row)) continue;
    rowQueue.append(row, batch++);
    anyFull = true;
    for (int column = 0; column < FieldColumns; ++column) {
      if (stage.cells[row * FieldColumns + column].kind == CellKind::Target) targetInFullRow = true;
    }
  }
  // The first check after a spawn starts the chain at 0; a later link raises it only when one
  // of its rows held a target block.
  if (targetInFullRow || chain == -1) ++chain;
  return anyFull;
}

namespace {
bool rowHasBlocks(const Stage& stage, int row) {
  for (int column = 0; column < FieldColumns; ++column) {
    if (stage.cells[row * FieldColumns + column].kind != CellKind::Empty) return true;
  }
  return false;
}
}  // namespace

bool Manager::queueAllRows() {
  if (!stageCleared()) return false;
  rowQueue.useMode(EraseMode::Flash);
  int32_t batch = 0;
  for (int row = FieldRows - 1; row >= 0; --row) {
    if (rowHasBlocks(stage, row)) rowQueue.append(row, batch++);
  }
  return true;
}

void Manager::queueToppedOut() {
  rowQueue.useMode(EraseMode::Collapse);
  int32_t batch = 0;
  for (int row = 0; row < FieldRows; ++row) {
    if (rowHasBlocks(stage, row)) rowQueue.append(row, batch++);
  }
}

}  // namespace Ostrel
