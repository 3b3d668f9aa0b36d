// The overlays' pictures, and drawing the count-down, the banner and the pause screen from the
// round's state.
#include "display/overlays.h"

#include <algorithm>

#include "core/colours.h"
#include "core/screen.h"
#include "display/field_display.h"
#include "pieces/align.h"
#include "platform/platform.h"
#include "round/banner.h"
#include "round/manager.h"
#include "textres/format.h"
#include "textres/text_table.h"

namespace Ostrel {

namespace {
constexpr int Opaque = 255;
constexpr const char* CountdownImages[Countdown::Steps] = {"data/gph/3.png", "data/gph/2.png",
                                                           "data/gph/1.png", "data/gph/go.png"};
// The pause screen's texts.
constexpr int PauseFontSize = 24;

// The pause list: the shape on a 96-pixel square, its weight below it.
constexpr int ShapeBox = 96;
constexpr int WeightTextY = 108;
// The pause message sits this many font heights above the bottom edge.
constexpr int MessageLinesFromBottom = 3;
constexpr int Shade = 128;  // alpha of the black veil over the round
// A second veil behind the list, this far around its cells: the shapes and weights then read over
// a full field and over the next-piece box that a long list covers.
constexpr int PanelMargin = 8;
// The pieces landed stand centred in the free band below the pause message, clear of the gauge,
// the lives and the list; this many pixels below the message's line.
constexpr int CountGap = 6;
// The list's heading, smaller than the pause's own texts, this far above the list's panel.
constexpr int PiecesHeadingSize = 20;
constexpr int PiecesHeadingGap = 6;
// A weight is at most MaxPieceRatio, so its text is "x" and one digit.
constexpr std::size_t WeightTextSize = 3;
}  // namespace

OverlayPictures::OverlayPictures() {
  for (int i = 0; i < Countdown::Steps; ++i) {
    Picture& p = countdown[i];
    p.image = Platform::loadImage(CountdownImages[i]);
    if (p.image != -1) Platform::imageSize(p.image, &p.width, &p.height);
  }
  speedup.image = Platform::loadImage("data/gph/speedup.png");
  Platform::imageSize(speedup.image, &speedup.width, &speedup.height);
  bonus.image = Platform::loadImage("data/gph/bonus.png");
}

OverlayPictures::~OverlayPictures() {
  for (const Picture& p : countdown) Platform::releaseImage(p.image);
  Platform::releaseImage(speedup.image);
  Platform::releaseImage(bonus.image);
}

void drawCountdown(const Countdown& countdown, const OverlayPictures& pictures) {
  const int32_t step = Countdown::StepLength;
  const int32_t s = countdown.counter / step;
  if (s < 0 || s >= Countdown::Steps || pictures.countdown[s].image == -1) return;
  const OverlayPictures::Picture& picture = pictures.countdown[s];
  // Each picture starts at nearly twice its size and fully opaque, and shrinks to its own size
  // while it fades.
  const int32_t r = countdown.counter % step;
  const int alpha = Opaque - r * Opaque / step;
  const float scale = 1.0f + float(step - r) / float(step);
  const int w = int(float(picture.width) * scale);
  const int h = int(float(picture.height) * scale);
  const int left = ScreenCentreX - w / 2;
  const int top = ScreenCentreY - h / 2;
  Platform::setBlendMode(Platform::Blend::Alpha, alpha);
  Platform::drawImageStretched(left, top, left + w, top + h, picture.image, true);
  Platform::setBlendMode(Platform::Blend::None, Opaque);
}

void drawBanner(const Banner& banner, const OverlayPictures& pictures) {
  if (!banner.showing() || pictures.speedup.image == -1) return;
  const int left = (ScreenWidth - pictures.speedup.width) / 2;
  const int top = (ScreenHeight - pictures.speedup.height) / 2;
  Platform::drawImage(left, top,
                      banner.kind == BannerKind::Bonus ? pictures.bonus.image : pictures.speedup.image, true);
}

void drawPauseScreen(const RoundState& round) {
  const PauseScreen& pause = round.pauseScreen;
  if (!pause.paused) return;
  Platform::setFontType(Platform::FontEdged);
  Platform::setFontSize(PauseFontSize);
  const int weightTextWidth = Platform::textWidth("x8");
  const int fontSize = Platform::fontSize();
  const char* message = LookupText("PAUSE_MSG");
  const int messageX = (ScreenWidth - Platform::textWidth(message)) / 2;
  const int messageY = ScreenHeight - MessageLinesFromBottom * fontSize;

  const int32_t columns = pause.columns;
  const int32_t kinds = int32_t(std::count_if(round.stage.PieceRatios.begin(), round.stage.PieceRatios.end(),
                                              [](int w) { return w >= 1; }));

  Platform::setBlendMode(Platform::Blend::Alpha, Shade);
  Platform::drawBox(0, 0, ScreenWidth, ScreenHeight, Black, true);
  if (kinds > 0 && columns > 0) {
    const int rows = (kinds - 1) / columns + 1;
    const int left = pause.originX + pause.slide - PanelMargin;
    const int top = pause.originY - PanelMargin;
    const int right =
        pause.originX + pause.slide + PauseScreen::CellWidth * std::min(kinds, columns) + PanelMargin;
    const int bottom =
        pause.originY + (rows - 1) * PauseScreen::CellHeight + WeightTextY + fontSize + PanelMargin;
    Platform::drawBox(left, top, right, bottom, Black, true);
  }
  Platform::setBlendMode(Platform::Blend::None, Opaque);
  if (kinds > 0 && columns > 0) {
    // The list's heading, centred over it and sliding in with it, so that "x2" reads as how often
    // a piece comes, not as a count.
    const char* heading = LookupText("PAUSE_PIECES");
    Platform::setFontSize(PiecesHeadingSize);
    const int centre = pause.originX + pause.slide + PauseScreen::CellWidth * std::min(kinds, columns) / 2;
    Platform::drawText(centre - Platform::textWidth(heading) / 2,
                       pause.originY - PanelMargin - PiecesHeadingSize - PiecesHeadingGap, heading,
                       PaleYellow, Black);
    Platform::setFontSize(PauseFontSize);
  }

  int32_t c = 0;
  for (int k = 0; k < PieceCount && columns > 0; ++k) {
    const int weight = round.stage.PieceRatios[k];
    if (weight < 1) continue;
    const int cellX = (c % columns) * PauseScreen::CellWidth + pause.slide + pause.originX;
    const int cellY = pause.originY + (c / columns) * PauseScreen::CellHeight;
    if (const Info::Align* shape = PieceCatalogue[k]) {
      // Centred by its grid, its lowest block resting on the bottom of the square.
      const int n = shape->gridSize();
      drawShape(*shape, cellX + (ShapeBox - CellSize * n) / 2,
                cellY + ShapeBox - CellSize * shape->bottomExtent(0));
    }
    char text[WeightTextSize];
    FormatInto(text, sizeof text, "x%d", weight);  // cut to two characters, as the list has room for
    Platform::drawText(cellX + (PauseScreen::CellWidth - weightTextWidth) / 2, cellY + WeightTextY, text,
                       White, Black);
    ++c;
  }

  Platform::drawText(messageX, messageY, message, White, Black);
  const char* count = FormatShared("%s: %d", LookupText("TOTAL_LANDING"), round.piecesLanded);
  Platform::drawText((ScreenWidth - Platform::textWidth(count)) / 2, messageY + fontSize + CountGap, count,
                     White, Black);
}

}  // namespace Ostrel
