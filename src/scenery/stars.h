// The star field of space: one screen-sized tile of 1024 stars repeating upwards from the top of
// the sky's colours, twinkling every 8th update while it is in view.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace Ostrel {

struct Star {
  int32_t x = 0, y = 0;         // in the tile
  int32_t radius = 0;           // 0, 1 or 2 pixels
  int32_t tint = 0;             // 0 reddish, 1 yellowish, 2..15 white
  int32_t dim = 1;              // each channel is divided by this
  Platform::Colour colour = 0;  // black until the first twinkle
};

class StarField {
 public:
  static constexpr int32_t Count = 1024;

  // Places the stars, drawing from the program's own generator.
  void generate();
  // Gives every star a new colour.
  void twinkle();
  int32_t twinkles = 0;  // how many times the stars have twinkled: their picture's version
  void draw(int32_t viewBottom) const;

  std::array<Star, Count> stars{};
  int32_t starTop = -4060;  // the scenery y above which the stars lie
};

}  // namespace Ostrel
