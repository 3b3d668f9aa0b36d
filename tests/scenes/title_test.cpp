// What the title screen draws: the climber as cursor, the music switch's text, the menu's edge
// and shadow, and the high score's digits.
#include "scenes/title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/colours.h"
#include "core/sprite_sheet.h"
#include "platform/fake/fake_platform.h"
#include "scenes/app_state.h"

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;

namespace {

class Title : public testing::Test {
 protected:
  void SetUp() override {
    Fake::reset();
    Fake::declareImageSize(OSTREL_SOURCE_GAME_DIR "/data/gph/hiscore.png", 140, 30);
    sheet = std::make_unique<SpriteSheet>(OSTREL_SOURCE_GAME_DIR "/data/gph/graph.png");
    TheSpriteSheet = sheet.get();
  }
  void TearDown() override { TheSpriteSheet = nullptr; }
  // The images drawn with a handle, in order, as (x, y).
  static std::vector<std::pair<int, int>> at(int handle) {
    std::vector<std::pair<int, int>> out;
    for (const auto& d : Fake::draws()) {
      if (d.op == Fake::Op::Image && d.handle == handle) out.emplace_back(int(d.x), int(d.y));
    }
    return out;
  }
  std::unique_ptr<SpriteSheet> sheet;
};

TEST_F(Title, HighScoreRunsLeftFromItsLastDigit) {
  struct Case {
    int32_t score;
    std::vector<int> digitXs;  // lowest digit first
  };
  const Case cases[] = {{0, {1318}}, {1234567, {1318, 1294, 1270, 1246, 1222, 1198, 1174}}};
  for (const Case& c : cases) {
    AppState app("");
    app.highScore = c.score;
    TitleScreen title(app);
    Fake::clearDraws();
    title.draw();
    std::vector<int> xs;
    std::vector<int> digits;
    for (const auto& d : Fake::draws()) {
      for (int digit = 0; digit < 10; ++digit) {
        if (d.op == Fake::Op::Image && d.handle == (*sheet)[Sprite::Digit + digit] && d.y == 24) {
          xs.push_back(int(d.x));
          digits.push_back(digit);
        }
      }
    }
    EXPECT_EQ(xs, c.digitXs) << c.score;
    if (c.score == 1234567) {
      EXPECT_EQ(digits, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
    }
  }
}

TEST_F(Title, MenuAndCursorFollowTheStateAtOnce) {
  AppState app("");
  app.musicOn = true;
  TitleScreen title(app);
  for (int32_t cursor = 0; cursor < 5; ++cursor) {
    title.cursor = cursor;
    Fake::clearDraws();
    title.draw();
    const auto climber = at((*sheet)[Sprite::Climber]);
    ASSERT_EQ(climber.size(), 1u);
    EXPECT_EQ(climber[0].second, 476 + 48 * cursor);
  }
  // The letters themselves, without their shadow and edge.
  auto texts = [] {
    std::vector<std::string> out;
    for (const auto& d : Fake::draws()) {
      if (d.op == Fake::Op::Text && d.colour != Black) out.push_back(d.text);
    }
    return out;
  };
  ASSERT_EQ(texts().size(), 5u);
  EXPECT_EQ(texts()[2], "BGM: ON");
  app.musicOn = false;
  Fake::clearDraws();
  title.draw();
  EXPECT_EQ(texts()[2], "BGM: OFF");
}

TEST_F(Title, ContinueIsDimmedOnlyWithoutASave) {
  AppState app("");
  TitleScreen title(app);
  for (bool saved : {false, true}) {
    title.saveExists = saved;
    Fake::clearDraws();
    title.draw();
    std::vector<Platform::Colour> colours;  // of each line's letters, top to bottom
    for (const auto& d : Fake::draws())
      if (d.op == Fake::Op::Text && d.colour != Black) colours.push_back(d.colour);
    ASSERT_EQ(colours.size(), 5u);
    for (int line = 0; line < 5; ++line) {
      if (line == TitleScreen::Continue && !saved)
        EXPECT_NE(colours[line], PaleYellow);
      else
        EXPECT_EQ(colours[line], PaleYellow) << line;
    }
    if (!saved) {
      // Dimmed: darker in every channel, still a pale yellow.
      EXPECT_LT(colours[1] >> 16, 200u);
      EXPECT_GT(colours[1] >> 16 & 255, colours[1] & 255);
    }
  }
}

TEST_F(Title, EachMenuLineStandsOnAWideEdgeAndASoftShadow) {
  AppState app("");
  TitleScreen title(app);
  Fake::clearDraws();
  title.draw();
  std::vector<Fake::DrawCall> letters;
  for (const auto& d : Fake::draws())
    if (d.op == Fake::Op::Text && d.colour != Black) letters.push_back(d);
  ASSERT_EQ(letters.size(), 5u);
  for (const Fake::DrawCall& line : letters) {
    SCOPED_TRACE(line.text);
    EXPECT_EQ(line.edge, Black);
    EXPECT_EQ(line.blend, Platform::Blend::None);
    // Black copies of the line, all drawn before its letters: opaque one pixel around them (an
    // edge two pixels wide with the font's own), and half-transparent three pixels below right.
    std::vector<std::pair<int, int>> around;
    int shadows = 0;
    bool lettersDrawn = false;
    for (const auto& d : Fake::draws()) {
      // Without enter() the lines have no texts yet: the copies of a line are those near it.
      const int dx = int(d.x - line.x), dy = int(d.y - line.y);
      if (d.op != Fake::Op::Text || std::abs(dx) > 4 || std::abs(dy) > 4) continue;
      if (d.colour != Black) {
        lettersDrawn = true;
        continue;
      }
      EXPECT_FALSE(lettersDrawn) << "a black copy over the letters";
      EXPECT_EQ(d.colour, Black);
      EXPECT_EQ(d.edge, Black);
      if (d.blend == Platform::Blend::Alpha) {
        EXPECT_EQ(d.blendParam, 128);
        EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(3, 3));
        ++shadows;
      } else {
        around.emplace_back(dx, dy);
      }
    }
    EXPECT_EQ(shadows, 1);
    std::sort(around.begin(), around.end());
    EXPECT_EQ(around, (std::vector<std::pair<int, int>>{
                          {-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}));
  }
}

}  // namespace
