// The bag and its draw.
#include "pieces/piece_bag.h"

#include <cstdlib>
#include <stdexcept>

namespace Ostrel {

const PieceRatioTable DefaultPieceRatios = {2, 2, 2, 2, 2, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

namespace {
// The draw reads 15 bits of the runtime generator, whatever RAND_MAX the C library has, so the
// bag's modulo sees the same 0..32767 on every system.
constexpr unsigned DrawSpan = 32768;

unsigned seedGiven = 1;  // the C runtime's own start
uint64_t drawsMade = 0;

int runtimeRandom15() {
  ++drawsMade;
  static_assert((unsigned(RAND_MAX) + 1u) % DrawSpan == 0, "RAND_MAX + 1 must be a multiple of 32768");
  return int(unsigned(std::rand()) / ((unsigned(RAND_MAX) + 1u) / DrawSpan));
}
}  // namespace

void seedPieces(unsigned seed) {
  std::srand(seed);
  seedGiven = seed;
  drawsMade = 0;
}

PieceSnapshot pieceSnapshot() {
  return {seedGiven, drawsMade};
}

void restorePieces(const PieceSnapshot& snapshot) {
  seedPieces(snapshot.seed);
  while (drawsMade < snapshot.draws) runtimeRandom15();
}

std::vector<int> makePieceBag(const PieceRatioTable& ratios) {
  std::vector<int> bag;
  for (int i = 0; i < PieceCount; ++i) {
    for (int n = 0; n < ratios[i]; ++n) bag.push_back(i);
  }
  return bag;
}

int drawFromBag(const std::vector<int>& bag) {
  if (bag.empty()) throw std::logic_error("drawFromBag: the piece bag is empty");
  const int r = runtimeRandom15();
  return bag[std::size_t(r) % bag.size()];
}

}  // namespace Ostrel
