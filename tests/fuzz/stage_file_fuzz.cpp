// Fuzz target: a stage file, loaded whole (TinyXML-2, the map's properties, the piece ratios and
// bag, the tiles) as a stage given on the command line.
#include <algorithm>
#include <cmath>

#include "fuzz_input.h"
#include "pieces/catalogue.h"
#include "pieces/piece_bag.h"
#include "stages/stage_loader.h"

namespace {

using namespace Ostrel;

// What a stage holds before the load: cells and backdrop no file can give, so a change shows.
constexpr Cell Untouched{CellKind(7), 99};  // a kind no cell has
constexpr Platform::Colour UntouchedColour = 0x123456;
constexpr int UntouchedAlpha = 77;
// The climber stands on the 12 x 24 visible cells.
constexpr float FieldWidth = FieldColumns * CellSize;
constexpr float FieldBottom = FieldRows * CellSize;

bool sameCells(const Stage& a, const Stage& b) {
  return std::equal(a.cells.begin(), a.cells.end(), b.cells.begin(), [](const Cell& x, const Cell& y) {
    return x.kind == y.kind && x.appearance == y.appearance;
  });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  BuildPieceCatalogue();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path = OstrelFuzz::asFile(data, size, "stage.tmx");
  Stage stage;
  stage.cells.fill(Untouched);
  stage.backColour = UntouchedColour;
  stage.backAlpha = UntouchedAlpha;
  stage.targetsLeft = -1;
  stage.setPieceRatios(DefaultPieceRatios);
  const Stage before = stage;

  StageLoadResult loaded;
  try {
    loaded = loadStageFile(stage, 0, path);
  } catch (const exceptf&) {
    // A load that throws changes nothing.
    OstrelFuzz::require(sameCells(stage, before) && stage.targetsLeft == before.targetsLeft &&
                        stage.backColour == before.backColour && stage.backAlpha == before.backAlpha &&
                        stage.prevBackColour == before.prevBackColour &&
                        stage.PieceRatios == DefaultPieceRatios && stage.PieceBag == before.PieceBag);
    return 0;
  }

  // Rows 0..3 are kept; rows 4..27 hold only empty cells, blocks and targets of the 14 looks.
  int targets = 0;
  for (int i = 0; i < FieldCells; ++i) {
    const Cell& cell = stage.cells[i];
    if (i < FirstVisibleCell) {
      OstrelFuzz::require(cell.kind == Untouched.kind && cell.appearance == Untouched.appearance);
      continue;
    }
    OstrelFuzz::require(cell.kind == CellKind::Empty || cell.kind == CellKind::Block ||
                        cell.kind == CellKind::Target);
    OstrelFuzz::require(cell.appearance >= 0 && cell.appearance <= int(StageTile::LastBlock));
    targets += cell.kind == CellKind::Target;
  }
  OstrelFuzz::require(stage.targetsLeft == targets);
  OstrelFuzz::require(stage.prevBackColour == UntouchedColour && stage.prevBackAlpha == UntouchedAlpha);
  OstrelFuzz::require(stage.backAlpha >= 0 && stage.backAlpha <= 255 && stage.backColour <= 0xFFFFFF);

  // The round divides by the speed-up count and multiplies by the ratio.
  OstrelFuzz::require(loaded.speedupEvery >= 1 && !std::isnan(loaded.speedupRatio));
  OstrelFuzz::require(!stage.PieceBag.empty());
  for (int index : stage.PieceBag)
    OstrelFuzz::require(index >= 0 && index < PieceCount && stage.PieceRatios[index] > 0);
  for (int ratio : stage.PieceRatios) OstrelFuzz::require(ratio <= MaxPieceRatio);
  OstrelFuzz::require(loaded.firstIndex >= 0 && loaded.firstIndex < PieceCount &&
                      loaded.firstShape == PieceCatalogue[loaded.firstIndex]);
  OstrelFuzz::require(loaded.nextIndex >= 0 && loaded.nextIndex < PieceCount);
  OstrelFuzz::require(loaded.climberX > 0 && loaded.climberX < FieldWidth && loaded.climberY >= 0 &&
                      loaded.climberY < FieldBottom);
  return 0;
}
