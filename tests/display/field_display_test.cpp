// The drawings of shapes: one block sprite per filled cell, in row order, in the shape's colour.
#include "display/field_display.h"

#include <gtest/gtest.h>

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

}  // namespace
