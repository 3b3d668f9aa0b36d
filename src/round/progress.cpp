// A game's progress in "save1": restored when a game is continued, written when the play scene
// ends.
#include "core/save_files.h"
#include "round/manager.h"

namespace Ostrel {

void Manager::loadProgress() {
  const auto progress = readProgressFile(int32_t(stage.StageOrder.size()));
  if (!progress) return;
  stageIndex = progress->stage;
  piecesLanded = progress->pieces;
  // A game over keeps the stage reached but not its lives and score.
  if (progress->lives <= 0) return;
  lives = progress->lives;
  score.points = progress->points;
}

void saveProgress(const RoundState& round) {
  writeProgressFile(Progress{round.stageIndex, round.savedPieces, round.savedLives, round.savedScore});
}

}  // namespace Ostrel
