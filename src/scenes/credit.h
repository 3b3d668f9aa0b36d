// The credits roll after the ending story: the credits file of the language in use, scrolled up
// through a band below the ending picture, fading in at its bottom and out at its top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/drama.h"

namespace Ostrel {

class Credit final : public Drama::Sub {
 public:
  static constexpr int FontSize = 20;
  static constexpr int32_t Pitch = 26;   // pixels from one line to the next: a 6-pixel gap between lines
  static constexpr int32_t Indent = 20;  // names stand this far right of the headings
  // The band of screen rows 488 to 720 through which the lines roll, and its fades.
  static constexpr int32_t BandTop = 488;
  static constexpr int32_t BandBottom = 232;  // the last row, from the band's top
  static constexpr float StartY = 233.0f;     // the first line starts just below the band
  static constexpr float Speed = 0.4f;        // pixels a frame
  static constexpr int32_t FadeRows = 40;
  static constexpr int32_t FadeOutFrom = 173;  // lines above this row (in the band) fade out

  void start() override;
  void finish() override {}
  bool update() override;
  void draw() override;

  // How opaque (0..255) a line is at row c of the band.
  static int opacityAt(int32_t c);
  // The credits' lines go when the ending is over.
  void freeLines();

  std::vector<std::string> lines;
  int32_t x = 0;
  float y = 0.0f;      // the first line's place below the band's top
  int32_t height = 0;  // from the first line's top to the last line's foot: the roll ends once it has left
};

}  // namespace Ostrel
