// The field's drawings, in the order and with the draw states the round's phases call them in.
#include "display/field_display.h"

#include <algorithm>

#include "core/sprite_sheet.h"
#include "pieces/catalogue.h"
#include "platform/platform.h"

namespace Ostrel {

namespace {
// The field's visible part as drawn: 12 columns by 24 rows.
constexpr int FieldPixelWidth = FieldColumns * CellSize;
constexpr int FieldPixelHeight = (FieldRows - HiddenRows) * CellSize;
constexpr int FullBrightness = 255;
constexpr int CollapseBrightness = 128;  // debris of a top-out is drawn at half brightness

// The next-piece box: the shape's grid centred in a box four cells wide, under the caption.
constexpr int NextBoxCells = 4;
constexpr int NextBelowCaption = 36;

// The score's digits at rest, and what the swell adds at its peak.
constexpr int DigitWidth = 24, DigitHeight = 36;
constexpr int SwellWidth = 12, SwellHeight = 18;

// The edge round the field, this game's addition to the field's drawing, in the blocks' style: a
// dark outline and, inside it, a band lit from the upper left, both made from the field's colour so
// that each stage keeps its own. The outline parts the field from a light sky, the band from the
// black of space (tools/assets/field.py measures both against every stage's backdrop).
constexpr int EdgeWidth = 4;
constexpr int OutlineDivisor = 4;  // the outline: a quarter of the field's colour
constexpr int LitEighths = 6;      // the top and left band: 6/8 of the way to white
constexpr int ShadeEighths = 4;    // the bottom and right band: half of the way

constexpr int32_t LastOwnTokenLook = 3;  // token levels from here on share one picture
constexpr float TokenHalf = 12.0f;

// Screen x of field column 0's left edge and screen y of row 0's top edge (HiddenRows above the
// stage's world y).
float fieldLeft(const Stage& stage, Camera camera) {
  return float(stage.x - camera.x);
}
float fieldTop(const Stage& stage, Camera camera) {
  return float(stage.y - HiddenRows * CellSize - camera.y);
}

Platform::Colour towardsWhite(Platform::Colour c, int eighths) {
  auto channel = [&](int shift) {
    const int v = int((c >> shift) & 255);
    return v + (255 - v) * eighths / 8;
  };
  return Platform::rgb(channel(16), channel(8), channel(0));
}

Platform::Colour darkened(Platform::Colour c) {
  return Platform::rgb(int((c >> 16) & 255) / OutlineDivisor, int((c >> 8) & 255) / OutlineDivisor,
                       int(c & 255) / OutlineDivisor);
}

// Around the field's drawn rectangle, outside it, so that no cell is covered.
void drawFieldEdge(int left, int top, Platform::Colour colour) {
  const int x0 = left - EdgeWidth, y0 = top - EdgeWidth;
  const int x1 = left + FieldPixelWidth + EdgeWidth, y1 = top + FieldPixelHeight + EdgeWidth;
  const Platform::Colour lit = towardsWhite(colour, LitEighths);
  const Platform::Colour shade = towardsWhite(colour, ShadeEighths);
  Platform::drawBox(x0, y0, x1, y1, darkened(colour), false);
  Platform::drawBox(x1 - EdgeWidth, y0 + 1, x1 - 1, y1 - 1, shade, true);
  Platform::drawBox(x0 + 1, y1 - EdgeWidth, x1 - 1, y1 - 1, shade, true);
  Platform::drawBox(x0 + 1, y0 + 1, x0 + EdgeWidth, y1 - EdgeWidth, lit, true);
  Platform::drawBox(x0 + 1, y0 + 1, x1 - EdgeWidth, y0 + EdgeWidth, lit, true);
}

int sprite(int number) {
  return TheSpriteSheet ? (*TheSpriteSheet)[number] : -1;
}
}  // namespace

void drawField(const Stage& stage, Camera camera) {
  const int left = stage.x - camera.x;
  const int top = stage.y - camera.y;
  const int gridTop = top - HiddenRows * CellSize;

  Platform::setBlendMode(Platform::Blend::Alpha, stage.backAlpha);
  Platform::drawBox(left, top, left + FieldPixelWidth, top + FieldPixelHeight, stage.backColour, true);
  Platform::setBlendMode(Platform::Blend::None, 0);
  drawFieldEdge(left, top, stage.backColour);

  const SpriteSheet* sheet = TheSpriteSheet;
  if (!sheet) return;
  for (int i = 0; i < FieldCells; ++i) {
    const Cell& cell = stage.cells[i];
    if (cell.kind != CellKind::Block && cell.kind != CellKind::Target) continue;
    const int row = i / FieldColumns;
    const int shade = stage.rowShade[row];
    if (shade < 0) {
      Platform::setDrawBrightness(FullBrightness + shade, FullBrightness + shade, FullBrightness + shade);
    }
    const int number = cell.kind == CellKind::Target ? Sprite::TargetBlock + cell.appearance
                                                     : Sprite::Block + cell.appearance;
    Platform::drawImage(left + CellSize * (i % FieldColumns), gridTop + CellSize * row, (*sheet)[number],
                        true);
    if (shade < 0) Platform::setDrawBrightness(FullBrightness, FullBrightness, FullBrightness);
  }

  for (int row = 0; row < FieldRows; ++row) {
    const int shade = stage.rowShade[row];
    if (shade <= 0) continue;
    Platform::setBlendMode(Platform::Blend::Alpha, shade);
    for (int column = 0; column < FieldColumns; ++column) {
      const auto kind = stage.cells[row * FieldColumns + column].kind;
      if (kind == CellKind::Empty) continue;
      const int number = kind == CellKind::Target ? Sprite::FlashDark : Sprite::Flash;
      Platform::drawImage(left + CellSize * column, gridTop + CellSize * row, (*sheet)[number], true);
    }
  }
  Platform::setBlendMode(Platform::Blend::None, 0);
}

void drawShape(const Info::Align& shape, int x, int y) {
  if (!TheSpriteSheet) return;
  const int block = (*TheSpriteSheet)[Sprite::Block + shape.blockColor()];
  const int n = shape.gridSize();
  for (int cy = 0; cy < n; ++cy) {
    for (int cx = 0; cx < n; ++cx) {
      if (shape.isFilled(0, cx, cy)) Platform::drawImage(x + CellSize * cx, y + CellSize * cy, block, true);
    }
  }
}

void drawPiece(const FallingPiece& piece, const Stage& stage, Camera camera) {
  const Info::Align* shape = piece.shape;
  if (!shape || !TheSpriteSheet) return;
  const int block = (*TheSpriteSheet)[Sprite::Block + shape->blockColor()];
  const float left = fieldLeft(stage, camera);
  const float top = fieldTop(stage, camera);
  const int n = shape->gridSize();
  for (int gy = 0; gy < n; ++gy) {
    for (int gx = 0; gx < n; ++gx) {
      if (!shape->isFilled(piece.orientation, gx, gy)) continue;
      Platform::drawImageF(left + float(CellSize * (piece.column + gx)), top + piece.y + float(CellSize * gy),
                           block, true);
    }
  }
}

void drawNextPiece(int32_t next) {
  if (TheSpriteSheet)
    Platform::drawImage(NextPieceViewX, NextPieceViewY, (*TheSpriteSheet)[Sprite::NextCaption], true);
  if (next < 0 || next >= PieceCount || !PieceCatalogue[next]) return;
  const Info::Align& shape = *PieceCatalogue[next];
  drawShape(shape, NextPieceViewX + (NextBoxCells - shape.gridSize()) * CellSize / 2,
            NextPieceViewY + NextBelowCaption);
}

void drawLooseBlocks(const FallingBlockPool& blocks, const Stage& stage, Camera camera) {
  if (!TheSpriteSheet) return;
  const float left = fieldLeft(stage, camera);
  const float top = fieldTop(stage, camera);
  for (const FallingBlock& b : blocks.entries) {
    if (!b.active) continue;
    Platform::drawImageF(left + float(CellSize * b.column), top + b.y,
                         (*TheSpriteSheet)[Sprite::Block + b.appearance], true);
  }
}

void drawClimber(const Climber& climber, const Stage& stage, Camera camera) {
  if (!climber.active || !TheSpriteSheet) return;
  const float left = climber.x - float(ClimberHalfWidth) + float(stage.x - camera.x);
  const float top = climber.y - float(ClimberHalfHeight) + float(stage.y - HiddenRows * CellSize - camera.y);
  Platform::drawImage(int(left), int(top), (*TheSpriteSheet)[Sprite::Climber], true);
}

void drawDebris(const DebrisPool& debris, bool collapse) {
  if (collapse) Platform::setDrawBrightness(CollapseBrightness, CollapseBrightness, CollapseBrightness);
  for (const Debris& d : debris.entries) {
    if (d.active) Platform::drawImageF(d.x, d.y, sprite(d.sprite), true);
  }
  if (collapse) Platform::setDrawBrightness(FullBrightness, FullBrightness, FullBrightness);
}

void drawTokens(const TokenPool& tokens) {
  if (!TheSpriteSheet) return;
  for (const Token& t : tokens.entries) {
    if (!t.active) continue;
    Platform::drawImageF(t.x - TokenHalf, t.y - TokenHalf,
                         (*TheSpriteSheet)[Sprite::Token + std::min(t.level, LastOwnTokenLook)], true);
  }
}

void drawScore(const ScoreCounter& score) {
  if (!TheSpriteSheet) return;
  constexpr int32_t Length = ScoreCounter::BumpLength;
  const int32_t t = score.bumpCounter < 0 ? 0 : score.bumpCounter;
  const float half = float(Length / 2);
  const float p = t < Length / 2 ? float(t) / half : float(Length - t) / half;
  const int w = DigitWidth + int(float(SwellWidth) * p);
  const int h = DigitHeight + int(float(SwellHeight) * p);
  const int top = score.y - h / 2;
  int x0 = score.x + score.digitCount * w / 2 - w;
  // Lowest digit first, right to left; a negative score never occurs, but draws its digits.
  int64_t value = score.points < 0 ? -int64_t(score.points) : score.points;
  for (int32_t i = 0; i < score.digitCount; ++i) {
    const int digit = int(value % 10);
    value /= 10;
    Platform::drawImageStretched(x0, top, x0 + w, top + h, (*TheSpriteSheet)[Sprite::Digit + digit], true);
    x0 -= w;
  }
}

}  // namespace Ostrel
