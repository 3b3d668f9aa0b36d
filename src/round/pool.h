// A fixed pool of in-flight objects, one slot per field cell: nothing in flight is allocated
// while a frame runs, and a request to a full pool is dropped.
#pragma once

#include <array>
#include <cstdint>

namespace Ostrel {

constexpr int PoolSize = 336;

template <typename Entry>
struct Pool {
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // The first inactive entry in array order, or null when every slot is in use.
  Entry* take() {
    for (Entry& e : entries) {
      if (!e.active) return &e;
    }
    return nullptr;
  }
  int32_t activeCount() const {
    int32_t n = 0;
    for (const Entry& e : entries) n += e.active ? 1 : 0;
    return n;
  }

  std::array<Entry, PoolSize> entries{};
};

}  // namespace Ostrel
