// Sound lists: handle 0 holds the data, the others share it.
#include "core/sound_list.h"

#include "platform/platform.h"

namespace Ostrel {

namespace {
// Loads one effect into several platform handles so that play can start it on whichever handle is
// idle. Load releases any earlier handles before making new ones, and release leaves the list with
// no handles and a count of 0.
constexpr int PlayBuffers = 3;
}

void SoundList::load(const char* path, uint32_t newCount) {
  release();
  count = newCount;
  handles = std::make_unique<int[]>(count);
  // With a count of 0 no file is loaded and play does nothing.
  if (count == 0) return;
  handles[0] = Platform::loadSound(path, PlayBuffers);
  for (uint32_t i = 1; i < count; ++i) handles[i] = Platform::duplicateSound(handles[0], PlayBuffers);
}

void SoundList::release() {
  for (uint32_t i = 0; i < count; ++i) Platform::releaseSound(handles[i]);
  handles.reset();
  count = 0;
}

void SoundList::play() const {
  for (uint32_t i = 0; i < count; ++i) {
    if (handles[i] == -1) continue;
    if (Platform::isSoundPlaying(handles[i]) == 0) {
      Platform::playSound(handles[i]);
      return;
    }
  }
}

}  // namespace Ostrel
