// The size of the picture every scene draws: 1366 x 768 logical pixels, origin top left.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace Ostrel {

using Platform::ScreenHeight;
using Platform::ScreenWidth;
constexpr int32_t ScreenCentreX = ScreenWidth / 2;
constexpr int32_t ScreenCentreY = ScreenHeight / 2;

}  // namespace Ostrel
