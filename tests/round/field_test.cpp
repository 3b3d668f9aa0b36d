// The play field's questions and changes, and the climber's moves: walls and floor, resting and
// side contacts of pieces, locking, clearing rows, loose blocks, the climber and the stage clear.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "round_fixture.h"

using namespace Ostrel;
using namespace Ostrel::Testing;

namespace {

using Field = RoundTest;

// A column outside 0..11 or a row past 27 reads as Wall, even above the grid as at (-1, -2). Rows
// above the grid inside the columns read Empty, and grid cells give their stored kind.
TEST_F(Field, CellKindClosesTheSidesAndBottomAndOpensTheTop) {
  place(0, 0, CellKind::Target);
  place(11, 27, CellKind::Block);
  struct Case {
    int column, row;
    CellKind kind;
  };
  const Case cases[] = {
      {-1, 5, CellKind::Wall},  {12, 5, CellKind::Wall},  {3, 28, CellKind::Wall},   {-1, -2, CellKind::Wall},
      {3, -2, CellKind::Empty}, {0, 0, CellKind::Target}, {11, 27, CellKind::Block}, {5, 27, CellKind::Empty},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stage().cellKind(c.column, c.row), c.kind) << "column " << c.column << ", row " << c.row;
  }
}

// Rows are 24 pixels. The stick at y 50 has its bottom cell at 122..146, 2 pixels into row 6, so a
// block there makes it touch and snaps y down to 48. At y 580 the bottom cell crosses the floor
// below row 27 and snaps to 576. At y 552 the cell fills row 26 exactly and does not touch an
// empty row 27.
TEST_F(Field, TouchesDownSnapsToTheRowBoundary) {
  struct Case {
    const char* what;
    int shape, column;
    float y;
    std::vector<Spot> blocks;
    bool touches;
    float yAfter;
  };
  // The upright stick (shape column 1) at column 3 stands in field column 4, four rows tall.
  const Case cases[] = {
      {"block under the bottom cell's row", StickIndex, 3, 50, {{4, 6}}, true, 48},
      {"block one row further down", StickIndex, 3, 50, {{4, 7}}, false, 50},
      {"block beside the column", StickIndex, 3, 50, {{5, 6}}, false, 50},
      {"bottom cell in row 26 over an empty row 27", StickIndex, 3, 552, {}, false, 552},
      {"bottom cell in row 27 on the floor", StickIndex, 3, 580, {}, true, 576},
      {"T's lower side cell on a block", TIndex, 4, 100, {{6, 6}}, true, 96},
      {"a cell in the wall column", DotIndex, -1, 100, {}, true, 96},
      {"above the grid", StickIndex, 3, -96, {}, false, -96},
      {"lowest cell in row -1 over a block in row 0", DotIndex, 4, -10, {{4, 0}}, true, -24},
  };
  for (const Case& c : cases) {
    // The cells are reset for each case so blocks from earlier cases do not carry over.
    stage().cells = {};
    for (const Spot& b : c.blocks) place(b.column, b.row);
    putPiece(c.shape, c.column, c.y);
    EXPECT_EQ(stage().touchesDown(piece().at(), piece().y), c.touches) << c.what;
    EXPECT_EQ(piece().y, c.yAfter) << c.what;
  }
}

// Each side gives a shape column or -1 for none; walls and the floor count as contacts. A dot at y
// 140 spans 140..164. It is 4 pixels into row 5 (120..144), which is ignored as slack, mostly
// covers row 6 and stops before row 7 (168..192).
TEST_F(Field, SideContactsReportTheCollidingShapeColumns) {
  struct Case {
    const char* what;
    int shape, column, orientation;
    float y;
    std::vector<Spot> blocks;
    int left, right;
  };
  // The T at column 3, y 48: its top cell in field (4, 2), its bar in row 3 at columns 3..5.
  const Case cases[] = {
      {"T, nothing near", TIndex, 3, 0, 48, {{2, 3}, {6, 3}}, -1, -1},
      {"T, block at shape column 0", TIndex, 3, 0, 48, {{3, 3}}, 0, -1},
      {"T, block at shape column 2", TIndex, 3, 0, 48, {{5, 3}}, -1, 2},
      {"T, blocks at shape columns 1 and 2", TIndex, 3, 0, 48, {{4, 2}, {5, 3}}, -1, 1},
      {"T, blocks at both sides", TIndex, 3, 0, 48, {{3, 3}, {5, 3}}, 0, 2},
      {"T through the left wall", TIndex, -1, 0, 48, {}, 0, -1},
      {"dot on a block", DotIndex, 5, 0, 48, {{5, 2}}, -1, 0},
      {"dot in the left wall", DotIndex, -1, 0, 48, {}, -1, 0},
      {"dot in the floor", DotIndex, 5, 0, 660, {}, -1, 0},
      // Top edge 20 pixels into row 5: a block in row 5 overlaps only its top 4 pixels.
      {"dot, block in the 4 pixels of slack", DotIndex, 5, 0, 140, {{5, 5}}, -1, -1},
      {"dot, block in the row it mostly covers", DotIndex, 5, 0, 140, {{5, 6}}, -1, 0},
      {"dot, block in the row below it", DotIndex, 5, 0, 140, {{5, 7}}, -1, -1},
      {"dot resting on a row boundary, block in the row below", DotIndex, 5, 0, 144, {{5, 7}}, -1, -1},
      // The stick's lower cells have a shape cell above them, so they take no slack.
      {"stick, block in its top cell's slack", StickIndex, 3, 0, 116, {{4, 4}}, -1, -1},
      {"stick, block where its second cell begins", StickIndex, 3, 0, 116, {{4, 6}}, 1, -1},
      {"stick, block under its bottom cell", StickIndex, 3, 0, 116, {{4, 9}}, -1, -1},
      {"lying stick, block at shape column 3", StickIndex, 2, 1, 48, {{5, 3}}, -1, 3},
  };
  for (const Case& c : cases) {
    stage().cells = {};
    for (const Spot& b : c.blocks) place(b.column, b.row);
    putPiece(c.shape, c.column, c.y, c.orientation);
    const SideContacts found = stage().sideContacts(piece().at());
    EXPECT_EQ(found.left, c.left) << c.what;
    EXPECT_EQ(found.right, c.right) << c.what;
  }
}

TEST_F(Field, SettleWritesEveryCellInsideTheGrid) {
  // Settled cells take the shape's block colour as their appearance.
  const int colour = PieceCatalogue[StickIndex]->blockColor();
  // Cells in rows 20..23: all inside.
  putPiece(StickIndex, 3, 480);
  EXPECT_TRUE(stage().settle(piece().at()));
  for (int row = 20; row <= 23; ++row) {
    EXPECT_EQ(kindAt(4, row), CellKind::Block) << row;
    EXPECT_EQ(stage().cells[row * FieldColumns + 4].appearance, colour);
  }
  EXPECT_EQ(kindAt(4, 19), CellKind::Empty);
  EXPECT_EQ(kindAt(4, 24), CellKind::Empty);

  // The top cell in row -1: the answer is false, the three cells below are written all the same.
  stage().cells = {};
  putPiece(StickIndex, 3, -24);
  // The stick at y -24 covers rows -1..2. Settle returns false for the cell above the grid but
  // still writes rows 0..2.
  EXPECT_FALSE(stage().settle(piece().at()));
  for (int row = 0; row <= 2; ++row) EXPECT_EQ(kindAt(4, row), CellKind::Block) << row;
  EXPECT_EQ(kindAt(4, 3), CellKind::Empty);
}

TEST_F(Field, RowIsFullCountsTargetsAndBlocks) {
  for (int column = 0; column < FieldColumns; ++column)
    place(column, 20, column % 3 ? CellKind::Block : CellKind::Target);
  for (int column = 0; column < FieldColumns - 1; ++column) place(column, 21);
  // Targets count toward a full row the same as blocks. Row 21 lacks one column and row 22 is
  // empty.
  EXPECT_TRUE(stage().rowIsFull(20));
  EXPECT_FALSE(stage().rowIsFull(21));
  EXPECT_FALSE(stage().rowIsFull(22));
}

TEST_F(Field, ClearRowCountsOffTargetsAndEndsTheShade) {
  for (int column = 0; column < FieldColumns; ++column) {
    place(column, 15, column < 3 ? CellKind::Target : CellKind::Block, 5);
    place(column, 14);
    place(column, 16, CellKind::Target);
  }
  stage().targetsLeft = 20;
  stage().rowShade[15] = -80;
  stage().rowShade[14] = 40;
  // Only the cleared row changes. The three targets in columns 0..2 come off targetsLeft (20 to
  // 17), and rows 14 and 16 keep their cells and shade, so clearing moves nothing down.
  stage().clearRow(15);
  EXPECT_EQ(stage().targetsLeft, 17);
  EXPECT_EQ(stage().rowShade[15], 0);
  EXPECT_EQ(stage().rowShade[14], 40);
  for (int column = 0; column < FieldColumns; ++column) {
    EXPECT_EQ(kindAt(column, 15), CellKind::Empty);
    EXPECT_EQ(stage().cells[15 * FieldColumns + column].appearance, 0);
    EXPECT_EQ(kindAt(column, 14), CellKind::Block);
    EXPECT_EQ(kindAt(column, 16), CellKind::Target);
  }
}

TEST_F(Field, DropIntoFillsTheFirstOpenCellAbove) {
  struct Case {
    const char* what;
    int column, row;
    std::vector<int> filledRows;  // in the drop's column
    int writtenRow;               // -1: nothing written
  };
  const Case cases[] = {
      {"open just above", 4, 20, {}, 19},
      {"rows 19 and 18 taken", 4, 20, {19, 18}, 17},
      {"every row above taken",
       4,
       20,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
       -1},
      {"into the top row", 4, 1, {}, 0},
      {"from the top row", 4, 0, {}, -1},
      {"from under the floor", 4, 28, {}, 27},
  };
  for (const Case& c : cases) {
    stage().cells = {};
    for (int row : c.filledRows) place(c.column, row, CellKind::Target);
    // The scan starts one row above the given row and writes the first Empty cell it finds. A full
    // column or a start at row 0 writes nothing, and a start at row 28 writes row 27.
    stage().dropInto(c.column, c.row, CellKind::Block, 9);
    int blocks = 0;
    // Counting every Block in the grid also proves no second cell was written.
    for (const Cell& cell : stage().cells) blocks += cell.kind == CellKind::Block;
    if (c.writtenRow < 0) {
      EXPECT_EQ(blocks, 0) << c.what;
    } else {
      EXPECT_EQ(blocks, 1) << c.what;
      EXPECT_EQ(kindAt(c.column, c.writtenRow), CellKind::Block) << c.what;
      EXPECT_EQ(stage().cells[c.writtenRow * FieldColumns + c.column].appearance, 9) << c.what;
    }
  }
}

// One update from a start position and speed, compared with the expected position and speed
// afterwards. The field columns run from x 0 to 288, so 287.5 + 1 passes the right wall and comes
// back to 287 with vx reversed.
struct ClimberCase {
  const char* what;
  float x, y, vx, vy;
  std::vector<Spot> blocks;
  int scrollY;  // the stage's world y is 96
  float xAfter, yAfter, vxAfter, vyAfter;
};
// Lets googletest print the case's name when a parameterised case fails.
std::ostream& operator<<(std::ostream& os, const ClimberCase& c) {
  return os << c.what;
}

class ClimberMoves : public RoundTest, public testing::WithParamInterface<ClimberCase> {};

TEST_P(ClimberMoves, OneFrame) {
  const ClimberCase& c = GetParam();
  for (const Spot& b : c.blocks) place(b.column, b.row);
  // The scroll is set before the update because whether a block stops the climber depends on
  // whether the climber is still on screen.
  fixture->setScrollY(c.scrollY);
  climber() = Climber{c.x, c.y, c.vx, c.vy, true};
  climber().updateClimber(stage(), view().scrollY);
  EXPECT_FLOAT_EQ(climber().x, c.xAfter);
  EXPECT_FLOAT_EQ(climber().y, c.yAfter);
  EXPECT_FLOAT_EQ(climber().vx, c.vxAfter);
  EXPECT_FLOAT_EQ(climber().vy, c.vyAfter);
}

// Vertical speeds start 0.1 above the wanted step, since the lift is taken first.
INSTANTIATE_TEST_SUITE_P(
    Field, ClimberMoves,
    testing::Values(
        ClimberCase{"floats up in open field", 100.5f, 300, 1, 0, {}, 0, 101.5f, 299.9f, 1, -0.1f},
        ClimberCase{"walks right into column 7", 167.5f, 372, 1, 0, {{7, 15}}, 0, 167, 371.9f, -1, -0.1f},
        ClimberCase{"walks left into column 2", 72.5f, 372, -1, 0, {{2, 15}}, 0, 72, 371.9f, 1, -0.1f},
        ClimberCase{"walks right into the wall", 287.5f, 372, 1, 0, {}, 0, 287, 371.9f, -1, -0.1f},
        ClimberCase{"bumps its head on row 10", 100, 264.5f, 1, -0.9f, {{4, 10}}, 0, 101, 264, 1, 2},
        ClimberCase{"lands on row 20", 100, 478.5f, 1, 2.1f, {{4, 20}}, 0, 101, 479, 1, 0},
        ClimberCase{"stands on the floor", 100, 671.5f, 1, 2.1f, {}, 0, 101, 671, 1, 0},
        // With the camera 300 pixels down the climber is out of the top above field y 181
        // (300 - 96 - 23); at 170 the block in row 6 no longer stops it.
        ClimberCase{
            "rises through a block above the screen", 100, 170, 1, -4.9f, {{4, 6}}, 300, 101, 165, 1, -5},
        ClimberCase{"bumps the same block on the screen", 100, 170, 1, -4.9f, {{4, 6}}, 0, 101, 168, 1, 2},
        ClimberCase{"turns at the wall above the screen", 287.5f, -200, 1, -4.9f, {}, 0, 287, -205, -1, -5}));

TEST_F(Field, InactiveClimberStaysPut) {
  // With active false, the update leaves position and speed untouched, vy -3 included.
  climber() = Climber{100, 300, 1, -3, false};
  climber().updateClimber(stage(), view().scrollY);
  EXPECT_FLOAT_EQ(climber().x, 100);
  EXPECT_FLOAT_EQ(climber().y, 300);
  EXPECT_FLOAT_EQ(climber().vy, -3);
}

TEST_F(Field, StageClearsWhenTheClimberLeavesTheScreenOrNoTargetIsLeft) {
  struct Case {
    int scrollY, targetsLeft;
    float climberY;
    bool cleared;
  };
  // Out of the top: scrollY > stage y (96) + climber y + 23, strictly.
  const Case cases[] = {
      {0, 2, -119, false},   {0, 2, -119.5f, true}, {-768, 2, -887, false},
      {-768, 2, -888, true}, {0, 0, 300, true},     {0, 1, 300, false},
  };
  // For scrollY 0, climber y -119 gives 96 - 119 + 23 = 0, which is not strictly above 0. At
  // -119.5 the sum is -0.5, so the climber is out. With scrollY -768, y -887 gives exactly -768
  // and y -888 gives -769. With no target left the stage clears wherever the climber is.
  for (const Case& c : cases) {
    fixture->setScrollY(c.scrollY);
    stage().targetsLeft = c.targetsLeft;
    climber().y = c.climberY;
    EXPECT_EQ(view().stageCleared(), c.cleared)
        << "scrollY " << c.scrollY << ", climber y " << c.climberY << ", targets " << c.targetsLeft;
  }
}

}  // namespace
