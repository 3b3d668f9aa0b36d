// The 37 shapes: the catalogue table, turning and mirroring, the lowest row.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pieces/catalogue.h"
#include "pieces/shapes.h"
#include "platform/fake/fake_platform.h"

using namespace Ostrel;
using namespace Ostrel::Info;

namespace {

struct Entry {
  int index;
  const char* name;
  const char* mirrors;  // the shape it reflects, or nullptr when it stores its own grids
  int n;
  int stored;  // distinct orientations; a mirror's are its source's
  int colour;
  int cells;
  const char* grid;  // orientation 0, rows from the top separated by '/'
  const char* ratioName;
};
void PrintTo(const Entry& e, std::ostream* os) {
  *os << "shape " << e.index << " " << e.grid;
}

const Entry Catalogue[] = {
    {0, "AlignStick", nullptr, 4, 2, 0, 4, ".#../.#../.#../.#..", "ratio-org-stick"},
    {1, "AlignL", nullptr, 3, 4, 3, 4, ".#./.#./.##", "ratio-org-l"},
    {2, "AlignLR", "AlignL", 3, 4, 4, 4, ".#./.#./##.", "ratio-org-lr"},
    {3, "AlignS", nullptr, 3, 2, 1, 4, ".##/##./...", "ratio-org-s"},
    {4, "AlignSR", "AlignS", 3, 2, 5, 4, "##./.##/...", "ratio-org-sr"},
    {5, "AlignSquare", nullptr, 2, 1, 6, 4, "##/##", "ratio-org-square"},
    {6, "AlignT", nullptr, 3, 4, 2, 4, ".#./###/...", "ratio-org-t"},
    {7, "AlignC", nullptr, 3, 4, 8, 5, ".##/.#./.##", "ratio-unq-c"},
    {8, "AlignD", nullptr, 3, 4, 12, 5, ".#./##./##.", "ratio-unq-d"},
    {9, "AlignDR", "AlignD", 3, 4, 8, 5, ".#./.##/.##", "ratio-unq-dr"},
    {10, "AlignI", nullptr, 3, 2, 12, 3, ".#./.#./.#.", "ratio-unq-i"},
    {11, "AlignR", nullptr, 3, 4, 4, 3, "..#/.#./.#.", "ratio-unq-r"},
    {12, "AlignRR", "AlignR", 3, 4, 3, 3, "#../.#./.#.", "ratio-unq-rr"},
    {13, "AlignQuestion", nullptr, 3, 4, 1, 4, "##./.#./#..", "ratio-unq-question"},
    {14, "AlignQuestionR", "AlignQuestion", 3, 4, 5, 4, ".##/.#./..#", "ratio-unq-questionr"},
    {15, "AlignLessThan", nullptr, 3, 4, 6, 3, "..#/.#./..#", "ratio-unq-lessthan"},
    {16, "AlignDot", nullptr, 1, 1, 0, 1, "#", "ratio-unq-dot"},
    {17, "AlignHalberd", nullptr, 4, 4, 10, 5, ".#../.##./.#../.#..", "ratio-unq-halberd"},
    {18, "AlignHalberdR", "AlignHalberd", 4, 4, 9, 5, "..#./.##./..#./..#.", "ratio-unq-halberdr"},
    {19, "AlignAxe", nullptr, 4, 4, 11, 6, ".##./.##./.#../.#..", "ratio-unq-axe"},
    {20, "AlignAxeR", "AlignAxe", 4, 4, 7, 6, ".##./.##./..#./..#.", "ratio-unq-axer"},
    {21, "AlignH", nullptr, 3, 2, 11, 7, "#.#/###/#.#", "ratio-unb-h"},
    {22, "AlignJ", nullptr, 3, 4, 2, 6, "###/.#./##.", "ratio-unb-j"},
    {23, "AlignJR", "AlignJ", 3, 4, 8, 6, "###/.#./.##", "ratio-unb-jr"},
    {24, "AlignK", nullptr, 3, 4, 7, 6, "#.#/##./#.#", "ratio-unb-k"},
    {25, "AlignM", nullptr, 3, 4, 7, 5, "##./.##/..#", "ratio-unb-m"},
    {26, "AlignT2", nullptr, 3, 4, 8, 5, "###/.#./.#.", "ratio-unb-t2"},
    {27, "AlignU", nullptr, 3, 4, 8, 7, "#.#/#.#/###", "ratio-unb-u"},
    {28, "AlignV", nullptr, 3, 4, 11, 5, "#.#/#.#/.#.", "ratio-unb-v"},
    {29, "AlignX", nullptr, 3, 1, 9, 5, "#.#/.#./#.#", "ratio-unb-x"},
    {30, "AlignY", nullptr, 3, 4, 10, 4, "#.#/.#./.#.", "ratio-unb-y"},
    {31, "AlignZ", nullptr, 3, 4, 2, 5, "##./.#./.##", "ratio-unb-z"},
    {32, "AlignZR", "AlignZ", 3, 4, 8, 5, ".##/.#./##.", "ratio-unb-zr"},
    {33, "AlignPlus", nullptr, 3, 1, 12, 5, ".#./###/.#.", "ratio-unb-plus"},
    {34, "AlignSlash", nullptr, 3, 2, 10, 3, "..#/.#./#..", "ratio-unb-slash"},
    {35, "AlignCross", nullptr, 4, 4, 6, 6, ".#../###./.#../.#..", "ratio-unb-cross"},
    {36, "AlignRightAngle", nullptr, 3, 4, 9, 5, "#../#../###", "ratio-unb-rightangle"},
};

// A shape's grid in one orientation, in the table's notation.
std::string gridOf(const Align& shape, int orientation) {
  const int n = shape.gridSize();
  std::string out;
  for (int y = 0; y < n; ++y) {
    if (y) out += '/';
    for (int x = 0; x < n; ++x) out += shape.isFilled(orientation, x, y) ? '#' : '.';
  }
  return out;
}

// One quarter turn clockwise, done on the notation: the new row y is the old column y read from
// the bottom up.
std::string turnOnce(const std::string& grid) {
  std::vector<std::string> rows;
  for (std::size_t start = 0;;) {
    const std::size_t slash = grid.find('/', start);
    rows.push_back(grid.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  const int n = int(rows.size());
  std::string out;
  for (int y = 0; y < n; ++y) {
    if (y) out += '/';
    for (int x = 0; x < n; ++x) out += rows[n - 1 - x][y];
  }
  return out;
}

class PiecesTest : public testing::Test {
 protected:
  void SetUp() override { BuildPieceCatalogue(); }
};

class CatalogueEntry : public PiecesTest, public testing::WithParamInterface<Entry> {};

TEST_P(CatalogueEntry, MatchesTheTable) {
  const Entry& e = GetParam();
  const Align* shape = PieceCatalogue[e.index];
  ASSERT_NE(shape, nullptr);
  const ShapeRow& tableRow = ShapeTable[e.index];
  EXPECT_STREQ(shape->name(), e.name);
  EXPECT_STREQ(tableRow.name, e.name);
  if (e.mirrors) {
    EXPECT_STREQ(tableRow.mirrors, e.mirrors);
    EXPECT_EQ(tableRow.grid, nullptr) << "a mirror stores no grid of its own";
  } else {
    EXPECT_EQ(tableRow.mirrors, nullptr);
    EXPECT_EQ(tableRow.stored, e.stored);
  }
  EXPECT_EQ(shape->gridSize(), e.n);
  EXPECT_EQ(shape->blockColor(), e.colour);
  EXPECT_STREQ(PieceRatioNames[e.index], e.ratioName);
  EXPECT_EQ(gridOf(*shape, 0), e.grid);
  int filled = 0;
  for (char c : std::string(e.grid)) filled += c == '#';
  EXPECT_EQ(filled, e.cells);

  // A shape with fewer stored grids repeats them: one grid for all four orientations, or two
  // alternating, so 2 looks like 0 and 3 like 1.
  const std::string turned1 = turnOnce(e.grid);
  const std::string expected[3][4] = {{e.grid, e.grid, e.grid, e.grid},
                                      {e.grid, turned1, e.grid, turned1},
                                      {e.grid, turned1, turnOnce(turned1), turnOnce(turnOnce(turned1))}};
  const int row = e.stored == 1 ? 0 : e.stored == 2 ? 1 : 2;
  for (int o = 0; o < 4; ++o) {
    EXPECT_EQ(gridOf(*shape, o), expected[row][o]) << "orientation " << o;
    // Outside the grid is empty, in every direction (the field asks for the row above).
    for (int i = -1; i <= e.n; ++i) {
      EXPECT_FALSE(shape->isFilled(o, -1, i));
      EXPECT_FALSE(shape->isFilled(o, e.n, i));
      EXPECT_FALSE(shape->isFilled(o, i, -1));
      EXPECT_FALSE(shape->isFilled(o, i, e.n));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, CatalogueEntry, testing::ValuesIn(Catalogue),
                         [](const auto& info) { return "index" + std::to_string(info.param.index); });

struct Worked {
  int index;
  const char* orientations[4];
};

TEST_F(PiecesTest, TurnsAsWorkedOut) {
  const Worked cases[] = {
      {6, {".#./###/...", ".#./.##/.#.", ".../###/.#.", ".#./##./.#."}},  // T
      {1, {".#./.#./.##", ".../###/#..", "##./.#./.#.", "..#/###/..."}},  // L
      {2, {".#./.#./##.", "#../###/...", ".##/.#./.#.", ".../###/..#"}},  // LR, a mirror
      {0, {".#../.#../.#../.#..", "..../####/..../....", ".#../.#../.#../.#..", "..../####/..../...."}},
      {35, {".#../###./.#../.#..", "..#./####/..#./....", "..#./..#./.###/..#.", "..../.#../####/.#.."}},
      // Z keeps four grids although its half turn looks the same.
      {31, {"##./.#./.##", "..#/###/#..", "##./.#./.##", "..#/###/#.."}},
      {32, {".##/.#./##.", "#../###/..#", ".##/.#./##.", "#../###/..#"}},
  };
  for (const Worked& c : cases) {
    for (int o = 0; o < 4; ++o) {
      EXPECT_EQ(gridOf(*PieceCatalogue[c.index], o), c.orientations[o])
          << "shape " << c.index << " orientation " << o;
    }
  }
}

TEST_F(PiecesTest, BottomExtent) {
  struct Case {
    int index, orientation, extent;
  } const cases[] = {
      {0, 0, 4},   // stick
      {3, 0, 2},   // S: its bottom row is empty
      {6, 0, 2},   // T
      {1, 0, 3},   // L
      {16, 0, 1},  // dot
      {35, 0, 4},  // cross
      {0, 1, 2},   // the lying stick fills row 1
      {6, 2, 3},   // T upside down
      {4, 1, 3},   // SR turned, through its mirror
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PieceCatalogue[c.index]->bottomExtent(c.orientation), c.extent)
        << "shape " << c.index << " orientation " << c.orientation;
  }
}

TEST(Orientation, WrapsIntoZeroToThree) {
  struct Case {
    int orientation, turns, result;
  } const cases[] = {{3, 1, 0}, {0, -1, 3}, {2, 1, 3}, {1, -1, 0}, {2, 2, 0}, {1, -6, 3}, {0, 9, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(turned(c.orientation, c.turns), c.result) << c.orientation << " + " << c.turns;
  }
  EXPECT_EQ(turnClockwise(3), 0);
  EXPECT_EQ(turnBack(0), 3);
}

TEST(Catalogue, BuildsOnceAndFrees) {
  BuildPieceCatalogue();
  const auto first = PieceCatalogue;
  BuildPieceCatalogue();
  EXPECT_EQ(PieceCatalogue, first);
  FreePieceCatalogue();
  for (const Align* shape : PieceCatalogue) EXPECT_EQ(shape, nullptr);
  BuildPieceCatalogue();
  for (const Align* shape : PieceCatalogue) EXPECT_NE(shape, nullptr);
}

}  // namespace
