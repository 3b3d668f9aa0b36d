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

// The generator's state, and putting it back: a recorded game starts where the generator stood.
std::uint32_t randomStateNow();
void setRandomState(std::uint32_t state);

namespace Testing {
// Puts the generator back to its start-up state; the game itself never reseeds it.
void resetRandomState();
std::uint32_t randomState();
}  // namespace Testing

}  // namespace Ostrel
