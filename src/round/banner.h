// The blinking banner over the field that announces a speed-up or the final bonus, with its
// warning; display/overlays.cpp draws it.
#pragma once

#include <cstdint>

#include "core/sound_list.h"

namespace Ostrel {

namespace BannerKind {
constexpr uint8_t Speedup = 0;
constexpr uint8_t Bonus = 1;
}  // namespace BannerKind

// It starts idle.
class Banner {
 public:
  // Shows the banner of this kind from its first frame, even over one already running.
  void startBanner(uint8_t newKind);
  // One frame of a running banner: its counter, and the warning as it shows.
  void updateBanner(const SoundList& warn);
  bool idle() const { return counter >= IdleCounter; }

  // A banner runs while its counter, raised by 15 a frame, is below this.
  static constexpr int32_t IdleCounter = 600;
  // The banner hides while its counter is in [HideFrom, ShowAgainAt); the warning sounds again as
  // it comes back.
  static constexpr int32_t HideFrom = 200;
  static constexpr int32_t ShowAgainAt = 400;

  // Whether the banner shows in this frame: running, and not in its hidden third.
  bool showing() const { return counter < IdleCounter && (counter < HideFrom || counter >= ShowAgainAt); }

  int32_t counter = IdleCounter;
  int32_t prevCounter = 0;
  uint8_t kind = BannerKind::Speedup;
};

}  // namespace Ostrel
