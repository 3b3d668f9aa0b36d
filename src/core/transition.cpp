// Shutter and fade arithmetic. The shutter eases in when closing and out when opening, and the
// closed shutter holds at least 300 ms so the player sees the screen covered.
#include "core/transition.h"

#include <bit>

#include "core/colours.h"
#include "core/random.h"
#include "core/screen.h"
#include "core/sprite_sheet.h"
#include "platform/platform.h"

namespace Ostrel {

namespace {
// Drives the cover: start resets the progress and picks the walls' colours, update advances it
// once per frame, draw paints it, and musicVolume reads the same progress back. The progress union
// is read as a float for Shutter and an integer for Fade, so kind decides which member holds
// meaning; snapshot and restore carry its raw bits.
constexpr int Tile = 24;
constexpr int BlockColours = 14;
// A fade closes from 0 to 500 in steps of 15: 34 updates, the last one clamped.
constexpr int FadeStep = 15;
constexpr float ShutterSpeed = 40.0f;  // pixels per frame at the open edge, on top of 1
constexpr int32_t ClosedHoldMs = 300;
}  // namespace

void Transition::start(Kind newKind) {
  kind = newKind;
  direction = Closing;
  if (kind == Shutter) {
    progress.shutter = 0.0f;
    leftColour = randomBelow(BlockColours);
    rightColour = randomBelow(BlockColours);
  } else if (kind == Fade) {
    progress.fade = 0;
  }
}

void Transition::update() {
  if (kind == Fade) {
    if (direction == Closing) {
      progress.fade += FadeStep;
      if (progress.fade >= FadeOpaque) {
        progress.fade = FadeOpaque;
        direction = AtRest;
      }
    } else if (direction == Opening) {
      progress.fade -= FadeStep;
      if (progress.fade <= 0) {
        progress.fade = 0;
        direction = AtRest;
      }
    }
  } else if (kind == Shutter) {
    float& p = progress.shutter;
    if (direction == Closing) {
      // The update after the walls meet stamps the time that Opening waits 300 ms from.
      if (p == ShutterClosed) {
        direction = AtRest;
        closedAt = int64_t(Platform::millis());
        return;
      }
      if (p == 0.0f) Platform::playSound(closeSound);
      // The step is 40 times the remaining fraction plus 1 pixel: 41 at the start and near 1 close
      // to the end, so the walls slow as they meet, and the clamp lands them exactly on
      // ShutterClosed.
      p += (ShutterClosed - p) * ShutterSpeed / ShutterClosed + 1.0f;
      if (p > ShutterClosed) p = ShutterClosed;
    } else if (direction == Opening) {
      if (int64_t(Platform::millis()) - closedAt < ClosedHoldMs) return;
      if (p == ShutterClosed) Platform::playSound(openSound);
      if (p == 0.0f) {
        direction = AtRest;
        return;
      }
      // The same formula mirrored: 1 pixel when fully shut, growing towards 41 as the walls part.
      p -= (ShutterClosed - p) * ShutterSpeed / ShutterClosed + 1.0f;
      if (p < 0.0f) p = 0.0f;
    }
  }
}

void Transition::draw() const {
  if (kind == Fade) {
    if (progress.fade > 0) {
      Platform::setBlendMode(Platform::Blend::Alpha, progress.fade * 255 / FadeOpaque);
      Platform::drawBox(0, 0, ScreenWidth, ScreenHeight, Black, true);
      Platform::setBlendMode(Platform::Blend::None, 255);
    }
  } else if (kind == Shutter) {
    const int p = int(progress.shutter);
    if (p <= 0 || !TheSpriteSheet) return;
    const int left = (*TheSpriteSheet)[Sprite::TargetBlock + leftColour];
    const int right = (*TheSpriteSheet)[Sprite::TargetBlock + rightColour];
    // Each wall is columns of tiles from its inner edge outwards, one column for every 24 pixels
    // of progress.
    for (int b = p; b > 0; b -= Tile) {
      for (int y = 0; y < ScreenHeight; y += Tile) {
        Platform::drawImage(b - Tile, y, left, true);
        Platform::drawImage(ScreenWidth - b, y, right, true);
      }
    }
  }
}

Transition::Snapshot Transition::snapshot() const {
  return {int32_t(kind), int32_t(direction), std::bit_cast<uint32_t>(progress),
          leftColour,    rightColour,        closedAt};
}

void Transition::restore(const Snapshot& s) {
  // A damaged file's numbers stay what they were: the underlying type holds every one.
  kind = Kind(s.kind);
  direction = Direction(s.direction);
  progress = std::bit_cast<Progress>(s.progressBits);
  leftColour = s.leftColour;
  rightColour = s.rightColour;
  closedAt = s.closedAt;
}

int Transition::musicVolume() const {
  // At half progress each kind gives about 128: a fade of 250 gives 255 - 127.
  if (kind == Shutter) return 255 - int(progress.shutter) * 255 / int(ShutterClosed);
  if (kind == Fade) return 255 - progress.fade * 255 / FadeOpaque;
  return 0;
}

}  // namespace Ostrel
