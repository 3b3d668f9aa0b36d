// The catalogue table: the 37 shapes in catalogue order, one row each. A row with a grid gives
// orientation 0 row by row from the top; a mirror row names the shape it reflects.
#pragma once

#include <iterator>
#include <string_view>

#include "pieces/align.h"

namespace Ostrel::Info {

// {name, ratio property, colour, distinct orientations, base grid}; a mirror gives the shape it
// reflects instead of the last two, and must come after it.
inline constexpr ShapeRow ShapeTable[] = {
    // The seven four-cell shapes.
    {"AlignStick", "ratio-org-stick", 0, 2,
     ".#.."
     ".#.."
     ".#.."
     ".#.."},
    {"AlignL", "ratio-org-l", 3, 4,
     ".#."
     ".#."
     ".##"},
    {.name = "AlignLR", .ratioName = "ratio-org-lr", .colour = 4, .mirrors = "AlignL"},
    {"AlignS", "ratio-org-s", 1, 2,
     ".##"
     "##."
     "..."},
    {.name = "AlignSR", .ratioName = "ratio-org-sr", .colour = 5, .mirrors = "AlignS"},
    {"AlignSquare", "ratio-org-square", 6, 1,
     "##"
     "##"},
    {"AlignT", "ratio-org-t", 2, 4,
     ".#."
     "###"
     "..."},

    // Unusual shapes of one to six cells.
    {"AlignC", "ratio-unq-c", 8, 4,
     ".##"
     ".#."
     ".##"},
    {"AlignD", "ratio-unq-d", 12, 4,
     ".#."
     "##."
     "##."},
    {.name = "AlignDR", .ratioName = "ratio-unq-dr", .colour = 8, .mirrors = "AlignD"},
    {"AlignI", "ratio-unq-i", 12, 2,
     ".#."
     ".#."
     ".#."},
    {"AlignR", "ratio-unq-r", 4, 4,
     "..#"
     ".#."
     ".#."},
    {.name = "AlignRR", .ratioName = "ratio-unq-rr", .colour = 3, .mirrors = "AlignR"},
    {"AlignQuestion", "ratio-unq-question", 1, 4,
     "##."
     ".#."
     "#.."},
    {.name = "AlignQuestionR", .ratioName = "ratio-unq-questionr", .colour = 5, .mirrors = "AlignQuestion"},
    {"AlignLessThan", "ratio-unq-lessthan", 6, 4,
     "..#"
     ".#."
     "..#"},
    {"AlignDot", "ratio-unq-dot", 0, 1, "#"},
    {"AlignHalberd", "ratio-unq-halberd", 10, 4,
     ".#.."
     ".##."
     ".#.."
     ".#.."},
    {.name = "AlignHalberdR", .ratioName = "ratio-unq-halberdr", .colour = 9, .mirrors = "AlignHalberd"},
    {"AlignAxe", "ratio-unq-axe", 11, 4,
     ".##."
     ".##."
     ".#.."
     ".#.."},
    {.name = "AlignAxeR", .ratioName = "ratio-unq-axer", .colour = 7, .mirrors = "AlignAxe"},

    // Awkward shapes of three to seven cells.
    {"AlignH", "ratio-unb-h", 11, 2,
     "#.#"
     "###"
     "#.#"},
    {"AlignJ", "ratio-unb-j", 2, 4,
     "###"
     ".#."
     "##."},
    {.name = "AlignJR", .ratioName = "ratio-unb-jr", .colour = 8, .mirrors = "AlignJ"},
    {"AlignK", "ratio-unb-k", 7, 4,
     "#.#"
     "##."
     "#.#"},
    {"AlignM", "ratio-unb-m", 7, 4,
     "##."
     ".##"
     "..#"},
    {"AlignT2", "ratio-unb-t2", 8, 4,
     "###"
     ".#."
     ".#."},
    {"AlignU", "ratio-unb-u", 8, 4,
     "#.#"
     "#.#"
     "###"},
    {"AlignV", "ratio-unb-v", 11, 4,
     "#.#"
     "#.#"
     ".#."},
    {"AlignX", "ratio-unb-x", 9, 1,
     "#.#"
     ".#."
     "#.#"},
    {"AlignY", "ratio-unb-y", 10, 4,
     "#.#"
     ".#."
     ".#."},
    // Z stores four grids although its half turn looks the same.
    {"AlignZ", "ratio-unb-z", 2, 4,
     "##."
     ".#."
     ".##"},
    {.name = "AlignZR", .ratioName = "ratio-unb-zr", .colour = 8, .mirrors = "AlignZ"},
    {"AlignPlus", "ratio-unb-plus", 12, 1,
     ".#."
     "###"
     ".#."},
    {"AlignSlash", "ratio-unb-slash", 10, 2,
     "..#"
     ".#."
     "#.."},
    {"AlignCross", "ratio-unb-cross", 6, 4,
     ".#.."
     "###."
     ".#.."
     ".#.."},
    {"AlignRightAngle", "ratio-unb-rightangle", 9, 4,
     "#.."
     "#.."
     "###"},
};
static_assert(std::size(ShapeTable) == PieceCount);

// The catalogue index of the shape a mirror row reflects, or -1 when no earlier row with a grid
// has that name: a mirror is built from its source, so the source must come first.
constexpr int mirrorSourceOf(int index) {
  for (int i = 0; i < index; ++i) {
    if (ShapeTable[i].grid && std::string_view(ShapeTable[i].name) == ShapeTable[index].mirrors) return i;
  }
  return -1;
}

// Every row has its names, either stores a well-formed grid or mirrors an earlier one, and no two
// share a name.
constexpr bool shapeTableIsWellFormed() {
  for (int i = 0; i < PieceCount; ++i) {
    const ShapeRow& row = ShapeTable[i];
    if (!row.name || !row.ratioName || (row.grid == nullptr) == (row.mirrors == nullptr)) return false;
    for (int j = 0; j < i; ++j)
      if (std::string_view(ShapeTable[j].name) == row.name) return false;
    if (row.mirrors) {
      if (row.stored != 0 || mirrorSourceOf(i) < 0) return false;
      continue;
    }
    if (row.stored != 1 && row.stored != 2 && row.stored != OrientationCount) return false;
    if (gridSizeOf(row.grid) == 0) return false;
    for (char c : std::string_view(row.grid))
      if (c != '#' && c != '.') return false;
  }
  return true;
}
static_assert(shapeTableIsWellFormed());

}  // namespace Ostrel::Info
