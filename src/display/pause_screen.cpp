// Pausing the round and drawing the pause overlay.
#include "display/pause_screen.h"

#include <algorithm>

#include "app/colours.h"
#include "input/controller.h"
#include "pieces/align.h"
#include "pieces/piece_bag.h"
#include "platform/platform.h"
#include "round/manager.h"
#include "textres/format.h"
#include "textres/text_table.h"

namespace Ostrel {

namespace {
// The logical picture the game draws.
constexpr int PictureWidth = 1366;
constexpr int PictureHeight = 768;
constexpr int32_t SlideStart = PictureWidth;  // the list enters from the screen's right edge

// One shape's cell in the list: the shape stands on a 96-pixel square, its weight below.
constexpr int CellWidth = 96;
constexpr int CellHeight = 156;
constexpr int ShapeBox = 96;
constexpr int WeightTextY = 108;
// The list is centred in the height above the pause message.
constexpr int ListHeight = 636;
// Up to this many kinds fit one row of eleven; more are spread over two rows, and from
// ThreeRowsFrom on over three or four.
constexpr int32_t OneRowColumns = 11;
constexpr int32_t TwoRowsFrom = 12;
constexpr int32_t ThreeRowsFrom = 23;
// The pause message sits this many font heights above the bottom edge.
constexpr int MessageLinesFromBottom = 3;

constexpr int Shade = 128;  // alpha of the black veil over the round
constexpr int Opaque = 255;
constexpr int PausedMusicVolume = 128;
constexpr int FullMusicVolume = 255;
// A weight is at most MaxPieceRatio, so its text is "x" and one digit.
constexpr std::size_t WeightTextSize = 3;

CtrlrBase* controllerOf(const FallingPiece* piece) {
  return piece && piece->owner ? piece->owner->controller : nullptr;
}
}  // namespace

void PauseScreen::layoutPauseScreen() {
  const int32_t n =
      int32_t(std::count_if(PieceRatios.begin(), PieceRatios.end(), [](int w) { return w > 0; }));
  if (n < TwoRowsFrom)
    columns = OneRowColumns;
  else if (n < ThreeRowsFrom)
    columns = int32_t(n * 0.5 + 0.5);
  else
    columns = int32_t(n / 3.0 + 0.5);
  slide = SlideStart;
  originX = (PictureWidth - CellWidth * std::min(n, columns)) / 2;
  originY = (ListHeight - CellHeight * ((n - 1) / columns)) / 2;
}

void PauseScreen::updatePause() {
  if (!paused) {
    CtrlrBase* controller = controllerOf(piece);
    if (controller && controller->pausePressed()) {
      paused = true;
      Platform::playSound(piece->owner->decision);
      Platform::setMusicVolume(PausedMusicVolume);
    }
  } else if (slide > 0) {
    // The list eases in; the pause cannot be left before it has arrived.
    slide = std::max(slide - slide / 10 - 1, 0);
  } else {
    CtrlrBase* controller = controllerOf(piece);
    if (controller && controller->pausePressed()) {
      paused = false;
      slide = SlideStart;
      Platform::playSound(piece->owner->cursor);
      Platform::setMusicVolume(FullMusicVolume);
    }
  }
}

void PauseScreen::drawPauseScreen() const {
  if (!paused) return;
  if (!measured) {
    weightTextWidth = Platform::textWidth("x8");
    messageWidth = Platform::textWidth(LookupText("PAUSE_MSG"));
    fontSize = Platform::fontSize();
    messageX = (PictureWidth - messageWidth) / 2;
    messageY = PictureHeight - MessageLinesFromBottom * fontSize;
    measured = true;
  }

  Platform::setBlendMode(Platform::Blend::Alpha, Shade);
  Platform::drawBox(0, 0, PictureWidth, PictureHeight, Black, true);
  Platform::setBlendMode(Platform::Blend::None, Opaque);

  int32_t c = 0;
  for (int k = 0; k < PieceCount && columns > 0; ++k) {
    const int weight = PieceRatios[k];
    if (weight < 1) continue;
    const int cellX = (c % columns) * CellWidth + slide + originX;
    const int cellY = originY + (c / columns) * CellHeight;
    const Info::Align* shape = PieceCatalogue[k];
    if (shape) {
      // Centred by its grid, its lowest block resting on the bottom of the square.
      const int n = shape->gridSize();
      shape->drawAt(cellX + (ShapeBox - CellSize * n) / 2,
                    cellY + ShapeBox - CellSize * shape->bottomExtent(0));
    }
    char text[WeightTextSize];
    FormatInto(text, sizeof text, "x%d", weight);  // cut to two characters, as the list has room for
    Platform::drawText(cellX + (CellWidth - weightTextWidth) / 2, cellY + WeightTextY, text, White, Black);
    ++c;
  }

  Platform::drawText(messageX, messageY, LookupText("PAUSE_MSG"), White, Black);
  const int32_t landed = piece && piece->owner ? piece->owner->piecesLanded : 0;
  Platform::drawText(fontSize, fontSize, FormatShared("%s: %d", LookupText("TOTAL_LANDING"), landed), White,
                     Black);
}

}  // namespace Ostrel
