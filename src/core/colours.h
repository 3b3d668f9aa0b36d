// The few named colours the screens share.
#pragma once

#include "platform/platform.h"

namespace Ostrel {

constexpr Platform::Colour Black = Platform::rgb(0, 0, 0);
constexpr Platform::Colour White = Platform::rgb(255, 255, 255);
constexpr Platform::Colour PaleYellow = Platform::rgb(255, 255, 128);

}  // namespace Ostrel
