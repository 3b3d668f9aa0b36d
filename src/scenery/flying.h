// What the groups of flying objects share: the one interface the scenery keeps them by, the list
// limit, the spawn timer's step, a fixed list that keeps its order without allocating, and the
// look-up in a group's own table of height levels.
#pragma once

#include <array>
#include <cstddef>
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

// One kind of flying object. A group loads its pictures and sounds when it is made and lets them
// go when it is destroyed; the scenery gives it the view's bottom edge (scenery y) at each call.
class FlyingGroup {
 public:
  virtual ~FlyingGroup() = default;
  FlyingGroup(const FlyingGroup&) = delete;
  FlyingGroup& operator=(const FlyingGroup&) = delete;

  // Its member in the state dump, and the number shown there.
  virtual const char* name() const = 0;
  virtual int32_t dumpValue() const = 0;
  // Empties the group and stops it, as under the ground; the settings the levels give stay.
  virtual void reset() = 0;
  // What reaching this height level switches for the group.
  virtual void applyLevel(int32_t level, int32_t viewBottom) = 0;
  virtual void update(int32_t viewBottom) = 0;
  virtual void draw(int32_t viewBottom) const = 0;

 protected:
  FlyingGroup() = default;
};

// A group's row for a height level in its own table, or null when the level changes nothing of it.
template <typename Row, std::size_t N>
constexpr const Row* levelRow(const Row (&rows)[N], int32_t level) {
  for (const Row& row : rows)
    if (row.level == level) return &row;
  return nullptr;
}

// A table that names a level twice would keep only its first row.
template <typename Row, std::size_t N>
constexpr bool eachLevelOnce(const Row (&rows)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (rows[i].level == rows[j].level) return false;
  return true;
}

}  // namespace Ostrel
