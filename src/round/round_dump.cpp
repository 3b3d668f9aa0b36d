// The round's part of a scripted run's state dump.
#include <string>

#include "pieces/catalogue.h"
#include "platform/json.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
int32_t catalogueIndex(const Info::Align* shape) {
  for (int i = 0; i < PieceCount; ++i) {
    if (shape && PieceCatalogue[i] == shape) return i;
  }
  return -1;
}
}  // namespace

std::string Manager::stateDump() const {
  Json::Members d;
  d.add("phase", int32_t(phase));
  // The game over has steps of its own, shown in the same place as the steps of play.
  d.add("step", phase == Phase::GameOver ? int32_t(gameOverStep) : int32_t(step));
  d.add("stageIndex", stageIndex).add("stageCount", int32_t(stage.StageOrder.size())).add("lives", lives);
  d.add("points", score.points).add("pending", score.pending).add("bump", score.bumpCounter);
  d.add("piecesLanded", piecesLanded).add("chain", chain).add("fallSpeed", fallSpeed);
  d.add("spawnedInStage", spawnedInStage).add("scrollX", scrollX).add("scrollY", scrollY);
  d.add("bonusStep", int32_t(bonusStep)).add("bonusLeft", bonusLeft);
  d.raw("saved", Json::List().add(savedLives).add(savedScore).add(savedPieces).bracketed());
  Json::Members p;
  p.add("shape", catalogueIndex(piece.shape)).add("column", piece.column).add("y", piece.y);
  p.add("orientation", piece.orientation).add("next", piece.next).add("lockTimer", piece.lockTimer);
  d.object("piece", p.add("pendingStep", piece.pendingStep));
  Json::Members c;
  c.add("x", climber.x).add("y", climber.y).add("vx", climber.vx).add("vy", climber.vy);
  d.object("climber", c.add("active", climber.active));
  Json::List queue;
  for (const RowEntry& e : rowQueue.entries)
    queue.raw(Json::List().add(e.row).add(e.timer).add(e.delay).bracketed());
  d.raw("queue", queue.bracketed());
  d.add("rowsAnimating", rowQueue.rowsAnimating).add("eraseMode", int32_t(rowQueue.eraseMode));
  d.add("tokens", activeTokens()).add("debris", activeDebris()).add("looseBlocks", activeFallingBlocks());
  d.add("targetsLeft", stage.targetsLeft);
  // The field, top row first: '.' empty, a letter a-n for a block, A-N for a target block.
  Json::List rows;
  for (int row = 0; row < FieldRows; ++row) {
    std::string line;
    for (int column = 0; column < FieldColumns; ++column) {
      const Cell& cell = stage.cells[row * FieldColumns + column];
      const char base = cell.kind == CellKind::Target ? 'A' : 'a';
      line += cell.kind == CellKind::Empty ? '.' : char(base + cell.appearance % 14);
    }
    rows.text(line);
  }
  d.raw("field", rows.bracketed());
  return d.str();
}

}  // namespace Ostrel
