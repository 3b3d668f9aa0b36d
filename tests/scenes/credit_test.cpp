// The credits roll over the recording platform: reading and laying out the credits file, the
// opacity across the band, when the first line appears and how long a roll lasts.
#include "scenes/credit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "textres/text_table.h"

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;
namespace fs = std::filesystem;

namespace {

// Each test reads its own credits file from a folder of its own.
class Credits : public testing::Test {
 protected:
  void SetUp() override {
    Fake::reset();
    std::strcpy(LanguageCode, "en");
    dir = fs::temp_directory_path() / ("ostrel_credit_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "text/credit");
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
  }
  void write(const std::string& bytes) {
    std::ofstream(dir / "text/credit/en.txt", std::ios::binary) << bytes;
  }
  static std::vector<Fake::DrawCall> texts() {
    std::vector<Fake::DrawCall> out;
    for (const auto& d : Fake::draws())
      if (d.op == Fake::Op::Text) out.push_back(d);
    return out;
  }
  fs::path dir;
};

TEST_F(Credits, TheBlockIsCentredOnItsWidestLineCountingTheIndentButNotTheHash) {
  // The recording font is 10 pixels a byte at size 20.
  struct Case {
    const char* name;
    std::string file;
    bool present;  // whether the file exists at all
    std::vector<std::string> lines;
    int x;
  };
  const Case cases[] = {
      // CR LF ends, an empty row, a "#" alone (an empty heading), a last line without a line feed.
      {"mixed", "#Head\r\nname\n\n#\nlast", true, {"#Head", "name", "", "#", "last"}, (1366 - 60) / 2},
      {"final_line_feed", "a\nb\n", true, {"a", "b"}, (1366 - 30) / 2},
      {"heading_widest", "#A long heading\nname", true, {"#A long heading", "name"}, (1366 - 140) / 2},
      {"carriage_return_kept_inside", "a\rb\n", true, {"a\rb"}, (1366 - 50) / 2},
      {"missing_file", "", false, {}, 683},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir / "text/credit/en.txt");
    if (c.present) write(c.file);
    Credit roll;
    roll.start();
    EXPECT_EQ(roll.lines, c.lines);
    EXPECT_EQ(roll.x, c.x);
    // From the first line's top to the last one's foot: 26 pixels a line, the last only 20.
    EXPECT_EQ(roll.height, c.lines.empty() ? 0 : int(c.lines.size() - 1) * 26 + 20);
    EXPECT_EQ(roll.y, 233.0f);
    EXPECT_EQ(Platform::fontSize(), 20);
  }
}

TEST_F(Credits, OpacityFadesInOverTheLowest40RowsAndOutOverTheHighest40) {
  const std::pair<int, int> cases[] = {{0, 0}, {20, 127}, {40, 255}, {173, 255}, {193, 128}, {213, 0}};
  for (const auto& [c, alpha] : cases) EXPECT_EQ(Credit::opacityAt(c), alpha) << "c = " << c;
}

TEST_F(Credits, TheFirstLineAppearsAfterThe48thUpdateAndTheRollEndsWhenTheLastHasLeft) {
  write("#Head\nname\n\n#\nlast\n");
  Credit roll;
  roll.start();
  int updates = 0;
  for (; updates < 47; ++updates) ASSERT_TRUE(roll.update());
  Fake::clearDraws();
  roll.draw();
  EXPECT_TRUE(texts().empty());
  ASSERT_TRUE(roll.update());
  ++updates;
  Fake::clearDraws();
  roll.draw();
  auto lines = texts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Head");  // a heading without its "#", at the block's left edge
  EXPECT_EQ(lines[0].x, roll.x);
  EXPECT_EQ(lines[0].y, 213 + 488);
  EXPECT_EQ(lines[0].colour, Platform::rgb(255, 255, 128));
  EXPECT_EQ(lines[0].blend, Platform::Blend::Alpha);
  EXPECT_EQ(lines[0].blendParam, 0);
  EXPECT_EQ(Fake::draws().back().op, Fake::Op::Blend) << "blending off after the lines";

  // A pitch (26 pixels) later the name shows too, indented and white.
  for (int i = 0; i < 65; ++i, ++updates) ASSERT_TRUE(roll.update());
  Fake::clearDraws();
  roll.draw();
  lines = texts();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "name");
  EXPECT_EQ(lines[1].x, roll.x + 20);
  EXPECT_EQ(lines[1].y - lines[0].y, 26);
  EXPECT_EQ(lines[1].colour, Platform::rgb(255, 255, 255));

  // Five lines roll until the last one's letters have left the band's top, y at -(4 * 26 + 20):
  // (233 + 124) / 0.4 updates, give or take the floats.
  while (roll.update()) ++updates;
  EXPECT_EQ(updates + 1, 893);
}

TEST_F(Credits, AMissingFileRollsEmptyForAbout580Frames) {
  Credit roll;
  roll.start();
  int updates = 1;
  while (roll.update()) ++updates;
  EXPECT_EQ(updates, 581);
  Fake::clearDraws();
  roll.draw();
  EXPECT_TRUE(texts().empty());
}

}  // namespace
