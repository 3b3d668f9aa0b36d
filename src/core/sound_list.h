// One sound effect loaded as several handles, so that it can sound over itself.
#pragma once

#include <cstdint>
#include <memory>

namespace Ostrel {

class SoundList {
 public:
  // Loads the file into handle 0 and makes count - 1 duplicates of it, each with 3 buffers.
  void load(const char* path, uint32_t count);
  void release();
  // Plays the first handle that is not playing; nothing when all are busy.
  void play() const;

  uint32_t size() const { return count; }
  int handle(uint32_t i) const { return handles[i]; }

 private:
  std::unique_ptr<int[]> handles;
  uint32_t count = 0;
};

}  // namespace Ostrel
