// Drawing the field and what moves on it: the blocks with their erase shading, the falling piece,
// the loose blocks, the climber, the debris, the score tokens, the score and the shape boxes.
#pragma once

#include <cstdint>

#include "pieces/align.h"
#include "round/climber.h"
#include "round/effects.h"
#include "round/falling_piece.h"
#include "stages/stage.h"

namespace Ostrel {

// The camera's world position: what the field's drawings are seen through.
struct Camera {
  int32_t x = 0;
  int32_t y = 0;
};

// Backdrop, edge, blocks and erase flashes of the stage's field.
void drawField(const Stage& stage, Camera camera);
// Orientation 0 in screen pixels, one block sprite per filled cell (next-piece box, pause list).
void drawShape(const Info::Align& shape, int x, int y);
// The piece's blocks at its field position.
void drawPiece(const FallingPiece& piece, const Stage& stage, Camera camera);
// The "next" caption and, under it, the shape of catalogue index `next` (none when out of range).
void drawNextPiece(int32_t next);
void drawLooseBlocks(const FallingBlockPool& blocks, const Stage& stage, Camera camera);
// The climber at its field position, while it is in the field.
void drawClimber(const Climber& climber, const Stage& stage, Camera camera);
// Debris in screen pixels; at half brightness while a top-out collapses the field.
void drawDebris(const DebrisPool& debris, bool collapse);
void drawTokens(const TokenPool& tokens);
void drawScore(const ScoreCounter& score);

}  // namespace Ostrel
