// The program-wide catalogue of the 37 shapes, the stage-file property that weights each, and
// its building at start-up and release at shutdown.
#pragma once

#include <array>

#include "pieces/align.h"

namespace Ostrel {

// The stage-file property that sets each shape's ratio, by catalogue index. The index order
// follows the three groups: "ratio-org-" 0..6, "ratio-unq-" 7..20, "ratio-unb-" 21..36.
extern const std::array<const char*, PieceCount> PieceRatioNames;

// Builds the 37 shapes in index order. Called once at start-up after the SpriteSheet; a second
// call keeps the catalogue it already has.
void BuildPieceCatalogue();

// Frees the 37 shapes and empties PieceCatalogue; at shutdown, after the scene loop.
void FreePieceCatalogue();

}  // namespace Ostrel
