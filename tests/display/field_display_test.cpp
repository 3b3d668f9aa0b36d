// The drawings of shapes: one block sprite per filled cell, in row order, in the shape's colour;
// the field's edge: a ring round the field that covers no cell and parts it from any backdrop.
#include "display/field_display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/sprite_sheet.h"
#include "display_fixture.h"

using namespace Ostrel;
using namespace Ostrel::Testing;

namespace {

using FieldDisplay = InGameFolder;

TEST_F(FieldDisplay, ShapePlacesOneBlockPerCellInRowOrder) {
  SpriteSheet sheet;
  TheSpriteSheet = &sheet;
  struct Case {
    int index, x, y;
    std::vector<std::pair<int, int>> corners;
  } const cases[] = {
      {6, 100, 200, {{124, 200}, {100, 224}, {124, 224}, {148, 224}}},  // T, colour 2
      {2, 10, 20, {{34, 20}, {34, 44}, {10, 68}, {34, 68}}},            // LR, colour 4
  };
  for (const Case& c : cases) {
    Fake::clearDraws();
    drawShape(*PieceCatalogue[c.index], c.x, c.y);
    const int sprite = sheet[Sprite::Block + PieceCatalogue[c.index]->blockColor()];
    ASSERT_NE(sprite, -1);
    const auto& draws = Fake::draws();
    ASSERT_EQ(draws.size(), c.corners.size()) << "shape " << c.index;
    for (std::size_t i = 0; i < draws.size(); ++i) {
      EXPECT_EQ(draws[i].op, Fake::Op::Image);
      EXPECT_EQ(draws[i].handle, sprite);
      EXPECT_TRUE(draws[i].transparent);
      EXPECT_EQ(std::make_pair(int(draws[i].x), int(draws[i].y)), c.corners[i]) << "shape " << c.index;
    }
  }
  TheSpriteSheet = nullptr;
}

constexpr int Left = 539, Top = 96, Width = 288, Height = 576;
constexpr uint32_t Unpainted = 0xFF000000;

// The screen as the opaque boxes drawn would leave it: each pixel the colour of the last opaque
// box over it, Unpainted where none was.
std::vector<uint32_t> paintOpaqueBoxes() {
  std::vector<uint32_t> screen(1366 * 768, Unpainted);
  auto put = [&](int x, int y, uint32_t c) {
    if (x >= 0 && x < 1366 && y >= 0 && y < 768) screen[y * 1366 + x] = c;
  };
  for (const auto& d : Fake::draws()) {
    if (d.op != Fake::Op::Box || d.blend != Platform::Blend::None) continue;
    const int x1 = int(d.x), y1 = int(d.y), x2 = int(d.x2), y2 = int(d.y2);
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        if (d.filled || x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1) put(x, y, d.colour);
      }
    }
  }
  return screen;
}

double lightness(uint32_t c) {
  return 0.299 * double((c >> 16) & 255) + 0.587 * double((c >> 8) & 255) + 0.114 * double(c & 255);
}

TEST_F(FieldDisplay, EdgeRingsTheFieldAndPartsItFromLightAndDarkBackdrops) {
  struct Case {
    const char* what;
    Platform::Colour field;
  };
  const Case cases[] = {
      {"a slate field under a day sky", Platform::rgb(56, 68, 90)},
      {"a dark field in space", Platform::rgb(26, 12, 16)},
      {"a black field", Platform::rgb(0, 0, 0)},
      {"a white field", Platform::rgb(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fake::clearDraws();
    Stage stage;
    stage.x = Left;
    stage.y = Top;
    stage.backColour = c.field;
    stage.backAlpha = 200;
    drawField(stage, Camera{0, 0});
    const std::vector<uint32_t> screen = paintOpaqueBoxes();
    auto at = [&](int x, int y) { return screen[y * 1366 + x]; };

    // No opaque edge pixel inside the field, and one wherever the four-pixel ring lies.
    int inside = 0, gaps = 0;
    for (int y = Top - 8; y < Top + Height + 8; ++y) {
      for (int x = Left - 8; x < Left + Width + 8; ++x) {
        const bool inField = x >= Left && x < Left + Width && y >= Top && y < Top + Height;
        const bool inRing =
            !inField && x >= Left - 4 && x < Left + Width + 4 && y >= Top - 4 && y < Top + Height + 4;
        if (inField && at(x, y) != Unpainted) ++inside;
        if (inRing && at(x, y) == Unpainted) ++gaps;
        if (!inField && !inRing) EXPECT_EQ(at(x, y), Unpainted) << x << "," << y;
      }
    }
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(gaps, 0);

    // Across every side, from outside in: a dark outline, then a band lighter than it, and the
    // lit top and left at least as light as the shaded bottom and right.
    struct Across {
      int x, y, dx, dy;
    };
    const Across sides[] = {{Left - 4, Top + 100, 1, 0},
                            {Left + Width + 3, Top + 100, -1, 0},
                            {Left + 100, Top - 4, 0, 1},
                            {Left + 100, Top + Height + 3, 0, -1}};
    for (const Across& s : sides) {
      const double outline = lightness(at(s.x, s.y));
      const double band = lightness(at(s.x + 2 * s.dx, s.y + 2 * s.dy));
      EXPECT_LE(outline, 64.0) << "outline at " << s.x << "," << s.y;
      EXPECT_GE(band - outline, 90.0) << "band at " << s.x << "," << s.y;
      EXPECT_GE(band, 95.0);
    }
    EXPECT_GE(lightness(at(Left - 2, Top + 100)), lightness(at(Left + Width + 1, Top + 100)));
    EXPECT_GE(lightness(at(Left + 100, Top - 2)), lightness(at(Left + 100, Top + Height + 1)));
  }
}

TEST_F(FieldDisplay, EdgeFollowsTheCamera) {
  Fake::clearDraws();
  Stage stage;
  stage.x = Left;
  stage.y = Top - 768 * 3;
  stage.backColour = Platform::rgb(40, 40, 80);
  drawField(stage, Camera{10, -768 * 3});
  const std::vector<uint32_t> screen = paintOpaqueBoxes();
  EXPECT_NE(screen[(Top - 4) * 1366 + Left - 14], Unpainted);
  EXPECT_EQ(screen[(Top - 5) * 1366 + Left - 14], Unpainted);
  EXPECT_EQ(screen[(Top - 4) * 1366 + Left - 15], Unpainted);
}

}  // namespace
