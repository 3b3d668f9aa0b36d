// What the groups of flying objects share: the list limit, the spawn timer's step and a fixed
// list that keeps its order without allocating.
#pragma once

#include <array>
#include <cstdint>

#include "core/random.h"

namespace Ostrel {

// No group spawns while this many of its objects are alive.
constexpr int32_t MaxFlying = 32;
// Spawn timers count down by this much per update (900 a second).
constexpr int32_t SpawnStep = 15;
// Random sizes, speeds and waits lie between these fractions of their mean.
constexpr float LeastOfMean = 0.5f, MostOfMean = 1.5f;

// A value around `mean`, from half of it to one and a half times it.
inline float aroundMean(float mean) {
  return randomRealBetween(mean * LeastOfMean, mean * MostOfMean);
}

// The wait before the next spawn: half the interval to one and a half times it.
inline int32_t nextSpawnWait(int32_t interval) {
  return randomBetween(interval / 2, interval * 3 / 2);
}

template <typename T>
struct FlyingList {
  std::array<T, MaxFlying> items{};
  int32_t count = 0;

  bool full() const { return count >= MaxFlying; }
  T* begin() { return items.data(); }
  T* end() { return items.data() + count; }
  const T* begin() const { return items.data(); }
  const T* end() const { return items.data() + count; }

  void append(const T& item) {
    if (!full()) items[count++] = item;
  }
  // Before the first item of larger scale, after those of equal scale: far objects are drawn
  // first.
  void insertByScale(const T& item) {
    if (full()) return;
    int32_t at = 0;
    while (at < count && !(item.scale < items[at].scale)) ++at;
    for (int32_t i = count; i > at; --i) items[i] = items[i - 1];
    items[at] = item;
    ++count;
  }
  // Drops every item for which gone(item) is true, keeping the others in order.
  template <typename Gone>
  void removeIf(Gone gone) {
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
      if (!gone(items[i])) items[kept++] = items[i];
    count = kept;
  }
};

}  // namespace Ostrel
