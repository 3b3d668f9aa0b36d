// What the field, the falling piece, the climber and the next-piece box draw, and where, on a
// stage one screen up with the camera resting on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sprite_sheet.h"
#include "round_fixture.h"

using namespace Ostrel;
using namespace Ostrel::Testing;

namespace {

// Installs the game's real sprite sheet so the draw code's handles can be compared with the
// sheet's own entries. It also moves stage and camera up by the same screen height, so screen
// positions equal field positions plus a fixed offset.
class Drawing : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    sheet = std::make_unique<SpriteSheet>(OSTREL_SOURCE_GAME_DIR "/data/gph/graph.png");
    // Draw code reads sprites through this global, so it must point at this fixture's sheet before
    // any draw call.
    TheSpriteSheet = sheet.get();
    // Stage 1 at rest: its visible field at screen (539, 96), row 0 at screen y 0.
    stage().y = FirstStageWorldY - ScreenHeight;
    round->scrollY = -ScreenHeight;
    // Anything recorded while setting up is discarded, so the list holds only the test's own draw
    // calls.
    Fake::clearDraws();
  }
  void TearDown() override {
    // The sheet is freed with the fixture, so the global is emptied first and no later test
    // reaches a freed sheet.
    TheSpriteSheet = nullptr;
    RoundTest::TearDown();
  }

  // The image and box draws, without the mode changes between them.
  static std::vector<Fake::DrawCall> pictures() {
    std::vector<Fake::DrawCall> out;
    for (const auto& d : Fake::draws()) {
      // Blend-mode changes are left out, so the expected lists below hold only what appears on
      // screen.
      if (d.op == Fake::Op::Image || d.op == Fake::Op::ImageF || d.op == Fake::Op::Box) out.push_back(d);
    }
    return out;
  }
  // Gives the handle the sheet assigns to a sprite number, which is the value the fake records for
  // an image draw.
  int sprite(int number) const { return (*sheet)[number]; }

  std::unique_ptr<SpriteSheet> sheet;
};

TEST_F(Drawing, FieldDrawsBackdropBlocksShadesAndFlashes) {
  stage().backColour = Platform::rgb(10, 20, 30);
  stage().backAlpha = 77;
  place(2, 5, CellKind::Block, 3);
  stage().rowShade[5] = -55;
  place(4, 10, CellKind::Block, 0);
  place(6, 10, CellKind::Target, 2);
  stage().rowShade[10] = 100;
  place(0, 27, CellKind::Target, 1);
  stage().draw(round->scrollX, round->scrollY);

  struct Expected {
    Fake::Op op;
    int handle;
    double x, y;
    int brightness;
    Platform::Blend blend;
    int alpha;
  };
  using B = Platform::Blend;
  // The order is the backdrop box, then the cells row by row, then the flash overlays. Column c
  // sits at x 539 + 24c and row r at y 24r, so (2, 5) lands at (587, 120) and row 27 at y 648.
  // Shade -55 dims the row to brightness 255 - 55 = 200. Shade 100 leaves brightness alone and
  // overlays Flash on a block or FlashDark on a target, at alpha 100.
  const Expected expected[] = {
      {Fake::Op::Box, 0, 539, 96, 255, B::Alpha, 77},
      {Fake::Op::Image, sprite(Sprite::Block + 3), 539 + 48, 120, 200, B::None, 0},
      {Fake::Op::Image, sprite(Sprite::Block + 0), 539 + 96, 240, 255, B::None, 0},
      {Fake::Op::Image, sprite(Sprite::TargetBlock + 2), 539 + 144, 240, 255, B::None, 0},
      {Fake::Op::Image, sprite(Sprite::TargetBlock + 1), 539, 648, 255, B::None, 0},
      {Fake::Op::Image, sprite(Sprite::Flash), 539 + 96, 240, 255, B::Alpha, 100},
      {Fake::Op::Image, sprite(Sprite::FlashDark), 539 + 144, 240, 255, B::Alpha, 100},
  };
  const auto drawn = pictures();
  ASSERT_EQ(drawn.size(), std::size(expected));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const auto& d = drawn[i];
    const Expected& e = expected[i];
    EXPECT_EQ(d.op, e.op) << i;
    if (e.op == Fake::Op::Image) {
      EXPECT_EQ(d.handle, e.handle) << i;
      // Every image is drawn with transparency on.
      EXPECT_TRUE(d.transparent) << i;
    }
    EXPECT_EQ(d.x, e.x) << i;
    EXPECT_EQ(d.y, e.y) << i;
    EXPECT_EQ(d.r, e.brightness) << i;
    EXPECT_EQ(d.blend, e.blend) << i;
    if (e.blend == B::Alpha) {
      EXPECT_EQ(d.blendParam, e.alpha) << i;
    }
  }
  const auto& box = drawn[0];
  // The backdrop spans the visible 12 columns by 24 rows of 24 pixels: 288 by 576.
  EXPECT_EQ(box.x2, 539 + 288);
  EXPECT_EQ(box.y2, 96 + 576);
  EXPECT_EQ(box.colour, Platform::rgb(10, 20, 30));
  EXPECT_TRUE(box.filled);
  // Blending and brightness are back to plain for whatever is drawn next.
  const auto& last = Fake::draws().back();
  // The last recorded call of all, mode changes included, resets the blend mode.
  EXPECT_EQ(last.op, Fake::Op::Blend);
  EXPECT_EQ(last.blend, Platform::Blend::None);
}

TEST_F(Drawing, PieceClimberAndNextBoxFollowTheirPositions) {
  putPiece(StickIndex, 3, 10.5f);  // upright in field column 4
  piece().next = DotIndex;
  climber() = Climber{84.5f, 240, 1, 0, round.get(), true};
  round->nextPieceView.x = NextPieceViewX;
  round->nextPieceView.y = NextPieceViewY;
  piece().draw();
  round->drawClimber();
  round->nextPieceView.draw();

  struct Expected {
    Fake::Op op;
    int handle;
    double x, y;
  };
  const int stickBlock = sprite(Sprite::Block + PieceCatalogue[StickIndex]->blockColor());
  // The upright stick at column 3 draws in field column 4 at x 539 + 96, with four cells at y
  // 10.5, 34.5, 58.5 and 82.5. They use ImageF, which keeps the fractional y; the climber and the
  // next box use Image at whole pixels.
  const Expected expected[] = {
      {Fake::Op::ImageF, stickBlock, 539 + 96, 10.5},
      {Fake::Op::ImageF, stickBlock, 539 + 96, 34.5},
      {Fake::Op::ImageF, stickBlock, 539 + 96, 58.5},
      {Fake::Op::ImageF, stickBlock, 539 + 96, 82.5},
      {Fake::Op::Image, sprite(Sprite::Climber), 539 + 72, 216},
      {Fake::Op::Image, sprite(Sprite::NextCaption), 419, 96},
      {Fake::Op::Image, sprite(Sprite::Block + PieceCatalogue[DotIndex]->blockColor()), 419 + 36, 132},
  };
  const auto drawn = pictures();
  ASSERT_EQ(drawn.size(), std::size(expected));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].op, expected[i].op) << i;
    EXPECT_EQ(drawn[i].handle, expected[i].handle) << i;
    EXPECT_EQ(drawn[i].x, expected[i].x) << i;
    EXPECT_EQ(drawn[i].y, expected[i].y) << i;
    EXPECT_TRUE(drawn[i].transparent) << i;
  }

  // An inactive climber and a box with no next shape yet draw nothing of theirs.
  Fake::clearDraws();
  climber().active = false;
  piece().next = NoPiece;
  round->drawClimber();
  round->nextPieceView.draw();
  // Only the caption stays, so the caption draws even when next is NoPiece.
  ASSERT_EQ(pictures().size(), 1u);
  EXPECT_EQ(pictures()[0].handle, sprite(Sprite::NextCaption));
}

}  // namespace
