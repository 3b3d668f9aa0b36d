// The program's own generator for every visual effect, the final bonus and the scenery. Its state
// starts at 1 and is never reseeded, so effects run the same in every run and never change which
// shapes come.
#pragma once

#include <cstdint>

namespace Ostrel {

// One step of the generator: its raw value 0..32767. Effects that need two values in a row call
// it twice.
int randomRaw();

// 0..n-1 (n read as unsigned).
int randomBelow(int n);

// a..b inclusive (the count b - a + 1 read as unsigned).
int randomBetween(int a, int b);

// lo..hi in steps of 0.0001.
float randomRealBetween(float lo, float hi);

// Where the generator stands: a recorded game starts from it.
struct RandomSnapshot {
  std::uint32_t state = 0;
};
RandomSnapshot randomSnapshot();
void restoreRandom(const RandomSnapshot& snapshot);

// Back to the state the program starts with (the game itself never reseeds it; a game of the
// automatic player starts from there as the program would).
void resetRandom();

}  // namespace Ostrel
