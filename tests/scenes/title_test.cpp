// What the title screen draws: the climber as cursor, the music switch's text and the high
// score's digits.
#include "scenes/title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/app_state.h"
#include "core/sprite_sheet.h"
#include "platform/fake/fake_platform.h"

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
  for (int32_t cursor = 0; cursor < 4; ++cursor) {
    title.cursor = cursor;
    Fake::clearDraws();
    title.draw();
    const auto climber = at((*sheet)[Sprite::Climber]);
    ASSERT_EQ(climber.size(), 1u);
    EXPECT_EQ(climber[0].second, 476 + 48 * cursor);
  }
  auto texts = [] {
    std::vector<std::string> out;
    for (const auto& d : Fake::draws()) {
      if (d.op == Fake::Op::Text) out.push_back(d.text);
    }
    return out;
  };
  ASSERT_EQ(texts().size(), 4u);
  EXPECT_EQ(texts()[2], "BGM: ON");
  app.musicOn = false;
  Fake::clearDraws();
  title.draw();
  EXPECT_EQ(texts()[2], "BGM: OFF");
}

}  // namespace
