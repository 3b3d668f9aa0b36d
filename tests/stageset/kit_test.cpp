// The stage kit's knowledge of the game: the shapes its check drops are the catalogue's, and the
// check warns of a stage whose first piece stops above the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pieces/catalogue.h"

namespace fs = std::filesystem;

namespace {

const fs::path Kit = fs::path(OSTREL_TEST_DIR) / "../../tools/stage-kit";

std::string run(const std::string& command) {
  std::string out;
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
  pclose(p);
  return out;
}

TEST(StageKit, ShapesAreTheCataloguesAsTheyEnter) {
  Ostrel::BuildPieceCatalogue();
  std::istringstream lines(run("/usr/bin/python3 " + (Kit / "stagetext.py").string() + " shapes"));
  int index = 0;
  for (std::string line; std::getline(lines, line); ++index) {
    ASSERT_LT(index, int(Ostrel::PieceCatalogue.size())) << line;
    const Ostrel::Info::Align& shape = *Ostrel::PieceCatalogue[index];
    std::string grid;
    for (int y = 0; y < shape.gridSize(); ++y) {
      if (y) grid += '/';
      for (int x = 0; x < shape.gridSize(); ++x) grid += shape.isFilled(0, x, y) ? '#' : '.';
    }
    EXPECT_EQ(line.substr(line.rfind(' ') + 1), grid) << line;
  }
  EXPECT_EQ(index, int(Ostrel::PieceCatalogue.size()));
  Ostrel::FreePieceCatalogue();
}

// A page of sticks alone, with the given top rows over an otherwise empty field.
std::string stickPage(const std::string& top) {
  std::string page = "ratio-org-stick = 1\n------------\n" + top;
  const int rows = int(std::count(top.begin(), top.end(), '\n'));
  for (int r = rows; r < 22; ++r) page += "............\n";
  return page + "....A.......\n.@..........\n";
}

TEST(StageKit, CheckWarnsWhenTheFirstPieceStopsAboveTheField) {
  struct Case {
    const char* what;
    std::string top;
    bool warned;
  };
  // A stick enters in grid column 5, its cells in field column 6.
  const Case cases[] = {
      {"an open field", "", false},
      {"a block in the top row under the entry", "......a.....\n", true},
      {"a block in the top row beside it", ".....a.a....\n", false},
      // The stick is four cells tall: on the fourth row it still sticks out above the field.
      {"a block in the fourth row under the entry",
       "............\n............\n............\n......a.....\n", true},
      {"a block in the fifth row under the entry",
       "............\n............\n............\n............\n......a.....\n", false},
  };
  const fs::path dir = fs::temp_directory_path() / "ostrel-kit-test";
  fs::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path page = dir / "page.txt";
    std::ofstream(page) << stickPage(c.top);
    const std::string out =
        run("/usr/bin/python3 " + (Kit / "stagetext.py").string() + " check " + page.string());
    EXPECT_EQ(out.find("no time to steer") != std::string::npos, c.warned) << out;
  }
  fs::remove_all(dir);
}

}  // namespace
