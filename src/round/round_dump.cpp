// The round's part of a scripted run's state dump. Floats are written with nine significant
// digits, which read back to the same float.
#include <cstdio>
#include <string>

#include "pieces/catalogue.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
std::string num(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", double(v));
  return buffer;
}
std::string num(int32_t v) {
  return std::to_string(v);
}
const char* flag(bool v) {
  return v ? "true" : "false";
}

int32_t catalogueIndex(const Info::Align* shape) {
  for (int i = 0; i < PieceCount; ++i) {
    if (shape && PieceCatalogue[i] == shape) return i;
  }
  return -1;
}
}  // namespace

std::string Manager::stateDump() const {
  std::string d;
  auto field = [&d](const char* name, const std::string& value) {
    if (!d.empty()) d += ',';
    d += '"';
    d += name;
    d += "\":";
    d += value;
  };
  field("phase", num(int32_t(phase)));
  // The game over has steps of its own, shown in the same place as the steps of play.
  field("step", num(phase == Phase::GameOver ? int32_t(gameOverStep) : int32_t(step)));
  field("stageIndex", num(stageIndex));
  field("stageCount", num(int32_t(stage.StageOrder.size())));
  field("lives", num(lives));
  field("points", num(score.points));
  field("pending", num(score.pending));
  field("bump", num(score.bumpCounter));
  field("piecesLanded", num(piecesLanded));
  field("chain", num(chain));
  field("fallSpeed", num(fallSpeed));
  field("spawnedInStage", num(spawnedInStage));
  field("scrollX", num(scrollX));
  field("scrollY", num(scrollY));
  field("bonusStep", num(int32_t(bonusStep)));
  field("bonusLeft", num(bonusLeft));
  field("saved", "[" + num(savedLives) + "," + num(savedScore) + "," + num(savedPieces) + "]");
  field("piece", "{\"shape\":" + num(catalogueIndex(piece.shape)) + ",\"column\":" + num(piece.column) +
                     ",\"y\":" + num(piece.y) + ",\"orientation\":" + num(piece.orientation) +
                     ",\"next\":" + num(piece.next) + ",\"lockTimer\":" + num(piece.lockTimer) +
                     ",\"pendingStep\":" + num(piece.pendingStep) + "}");
  field("climber", "{\"x\":" + num(climber.x) + ",\"y\":" + num(climber.y) + ",\"vx\":" + num(climber.vx) +
                       ",\"vy\":" + num(climber.vy) + ",\"active\":" + flag(climber.active) + "}");
  std::string queue = "[";
  for (const RowEntry& e : rowQueue.entries) {
    if (queue.size() > 1) queue += ',';
    queue += "[" + num(e.row) + "," + num(e.timer) + "," + num(e.delay) + "]";
  }
  field("queue", queue + "]");
  field("rowsAnimating", num(rowQueue.rowsAnimating));
  field("eraseMode", num(rowQueue.eraseMode));
  field("tokens", num(activeTokens()));
  field("debris", num(activeDebris()));
  field("looseBlocks", num(activeFallingBlocks()));
  field("targetsLeft", num(stage.targetsLeft));
  // The field, top row first: '.' empty, a letter a-n for a block, A-N for a target block.
  std::string rows = "[";
  for (int row = 0; row < FieldRows; ++row) {
    rows += row ? ",\"" : "\"";
    for (int column = 0; column < FieldColumns; ++column) {
      const Cell& cell = stage.cells[row * FieldColumns + column];
      const char base = cell.kind == CellKind::Target ? 'A' : 'a';
      rows += cell.kind == CellKind::Empty ? '.' : char(base + cell.appearance % 14);
    }
    rows += '"';
  }
  field("field", rows + "]");
  return d;
}

}  // namespace Ostrel
