// The 37 shapes: built from their table, turning and mirroring, the lowest row.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pieces/catalogue.h"
#include "pieces/shapes.h"
#include "platform/fake/fake_platform.h"

using namespace Ostrel;
using namespace Ostrel::Info;

namespace {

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

// A grid in the notation, reflected left to right.
std::string reflected(const std::string& grid) {
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t slash = grid.find('/', start);
    const std::string row = grid.substr(start, slash - start);
    out += std::string(row.rbegin(), row.rend());
    if (slash == std::string::npos) break;
    out += '/';
    start = slash + 1;
  }
  return out;
}

// A row's own grid (the table writes its rows one after the other) in the notation.
std::string tableGrid(const ShapeRow& row) {
  const int n = gridSizeOf(row.grid);
  std::string out;
  for (int y = 0; y < n; ++y) {
    if (y) out += '/';
    out += std::string(row.grid + y * n, std::size_t(n));
  }
  return out;
}

// Whether the filled cells of a grid touch one another, edges or corners (the X and the slash
// hold together by their corners).
bool holdsTogether(const Align& shape, int orientation) {
  const int n = shape.gridSize();
  std::vector<std::pair<int, int>> todo;
  std::vector<bool> seen(std::size_t(n * n), false);
  int filled = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (shape.isFilled(orientation, x, y)) {
        if (todo.empty()) todo.emplace_back(x, y), seen[std::size_t(y * n + x)] = true;
        ++filled;
      }
  int reached = 0;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    ++reached;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (!shape.isFilled(orientation, nx, ny) || seen[std::size_t(ny * n + nx)]) continue;
        seen[std::size_t(ny * n + nx)] = true;
        todo.emplace_back(nx, ny);
      }
  }
  return filled > 0 && reached == filled;
}

class ShapeOfTheTable : public PiecesTest, public testing::WithParamInterface<int> {};

TEST_P(ShapeOfTheTable, IsBuiltFromItsRow) {
  const int index = GetParam();
  const ShapeRow& row = ShapeTable[index];
  const Align* shape = PieceCatalogue[index];
  ASSERT_NE(shape, nullptr);
  EXPECT_STREQ(shape->name(), row.name);
  EXPECT_STREQ(PieceRatioNames[index], row.ratioName);
  EXPECT_EQ(shape->blockColor(), row.colour);
  if (row.mirrors) {
    // A mirror is its source reflected, with as many grids of its own: it turns by itself.
    const int source = mirrorSourceOf(index);
    const Align& original = *PieceCatalogue[source];
    EXPECT_EQ(shape->gridSize(), original.gridSize());
    EXPECT_EQ(gridOf(*shape, 0), reflected(gridOf(original, 0)));
    if (ShapeTable[source].stored == OrientationCount) {
      // Turned a quarter, a reflection is the source turned a quarter the other way, reflected.
      for (int o = 1; o < OrientationCount; ++o)
        EXPECT_EQ(gridOf(*shape, o), reflected(gridOf(original, OrientationCount - o)))
            << "orientation " << o;
    }
  } else {
    EXPECT_EQ(gridOf(*shape, 0), tableGrid(row));
  }
}

TEST_P(ShapeOfTheTable, TurnsAQuarterAtATimeAndHoldsTogether) {
  const int index = GetParam();
  const Align& shape = *PieceCatalogue[index];
  const int source = ShapeTable[index].mirrors ? mirrorSourceOf(index) : index;
  const int stored = ShapeTable[source].stored;
  for (int o = 0; o < OrientationCount; ++o) {
    const std::string here = gridOf(shape, o);
    const std::string next = gridOf(shape, (o + 1) % OrientationCount);
    // A shape with fewer stored grids repeats them: one grid for all four orientations, or two
    // alternating, so 2 looks like 0 and 3 like 1.
    if (stored == 1) EXPECT_EQ(next, here) << "orientation " << o;
    if (stored == 2) EXPECT_EQ(gridOf(shape, (o + 2) % OrientationCount), here) << "orientation " << o;
    if (stored == OrientationCount || (stored == 2 && o % 2 == 0)) EXPECT_EQ(next, turnOnce(here)) << o;
    EXPECT_TRUE(holdsTogether(shape, o)) << "orientation " << o;
    // Outside the grid is empty, in every direction (the field asks for the row above).
    const int n = shape.gridSize();
    for (int i = -1; i <= n; ++i) {
      EXPECT_FALSE(shape.isFilled(o, -1, i));
      EXPECT_FALSE(shape.isFilled(o, n, i));
      EXPECT_FALSE(shape.isFilled(o, i, -1));
      EXPECT_FALSE(shape.isFilled(o, i, n));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, ShapeOfTheTable, testing::Range(0, PieceCount),
                         [](const auto& info) { return "index" + std::to_string(info.param); });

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
