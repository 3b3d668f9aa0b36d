// The effects' linear congruential generator and the three ranged forms built on its raw value.
#include "core/random.h"

namespace Ostrel {

namespace {
// Not the textbook 1103515245: every effect, the bonus sequence and the scenery follow this
// multiplier's sequence.
constexpr std::uint32_t Multiplier = 113515245u;
constexpr std::uint32_t Increment = 12345u;
constexpr std::uint32_t StartState = 1u;
// Raw values are 15 bits taken from above the low 16 of the state.
constexpr double RawSpan = 32768.0;
// randomRealBetween works in ten-thousandths.
constexpr double RealSteps = 10000.0;

std::uint32_t state = StartState;

// (raw / 32768) x count in double, truncated. A count past the int range (a negative argument read
// as unsigned) wraps the result into 32 bits instead of overflowing.
int truncatedFraction(int raw, std::uint32_t count) {
  return int(std::int64_t(raw / RawSpan * double(count)));
}
}  // namespace

int randomRaw() {
  state = state * Multiplier + Increment;
  // The state as signed, divided with truncation toward zero, then the low 15 bits.
  return (std::int32_t(state) / 65536) & 0x7FFF;
}

int randomBelow(int n) {
  return truncatedFraction(randomRaw(), std::uint32_t(n));
}

int randomBetween(int a, int b) {
  const std::uint32_t count = std::uint32_t(std::int64_t(b) - a + 1);
  return int(std::int64_t(a) + truncatedFraction(randomRaw(), count));
}

float randomRealBetween(float lo, float hi) {
  // Bounds are scaled as the floats they are: in double, 0.7f (just under 0.7) would count 6999
  // steps and the results would start below lo.
  const int low = int(lo * float(RealSteps));
  const int high = int(hi * float(RealSteps));
  const int raw = randomRaw();
  const std::int64_t offset = std::int64_t(double(high - low + 1) * raw / RawSpan);
  return float((low + offset) / RealSteps);
}

RandomSnapshot randomSnapshot() {
  return {state};
}

void restoreRandom(const RandomSnapshot& snapshot) {
  state = snapshot.state;
}

void resetRandom() {
  state = StartState;
}

}  // namespace Ostrel
