// The weighted draw of the next shape: the stage's ratios, the bag they make, and the draw on the
// C runtime's generator (seeded once at start-up, so shapes differ from run to run).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/snapshots.h"
#include "pieces/align.h"

namespace Ostrel {

using PieceRatioTable = std::array<int, PieceCount>;

// A ratio above this is stored as this: no shape can crowd out the rest of a stage.
constexpr int MaxPieceRatio = 8;

// The ratios of a stage that names none: the seven four-cell shapes but the square, and the
// two five-cell D shapes.
extern const PieceRatioTable DefaultPieceRatios;

// The C runtime's generator, seeded once at start-up; the draws made since are counted, so that a
// recorded game can put the generator back where it stood when the game began.
void seedPieces(unsigned seed);
PieceSnapshot pieceSnapshot();
// Seeds again and draws as many times as the game had.
void restorePieces(const PieceSnapshot& snapshot);

// The bag that ratios make: catalogue indices, index i standing ratio[i] times in catalogue
// order; zero and negative ratios give a shape no entry. A draw does not remove its entry: the
// same shape can come many times in a row.
std::vector<int> makePieceBag(const PieceRatioTable& ratios);

// One entry of the bag, each with equal chance (up to the modulo's slight bias). The stage load
// refuses a stage with no bag; drawing from an empty one throws std::logic_error.
int drawFromBag(const std::vector<int>& bag);

}  // namespace Ostrel
