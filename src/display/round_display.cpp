// One frame of the play scene's foreground, chosen by the round's phase: the field and what is
// on it, the height gauge, the lives, the score and the overlays.
#include "display/round_display.h"

#include <algorithm>

#include "core/colours.h"
#include "core/sprite_sheet.h"
#include "display/field_display.h"
#include "display/overlays.h"
#include "platform/platform.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
constexpr int FieldWidth = FieldColumns * CellSize;                    // 288
constexpr int FieldDrawnHeight = (FieldRows - HiddenRows) * CellSize;  // 576
// For the visibility test the field counts as taller than drawn.
constexpr int FieldTestHeight = 672;

// The gauge: a frame at the left edge, 720 lines from the top of the climb to the bottom.
constexpr int GaugeOuterLeft = 22, GaugeOuterTop = 22, GaugeOuterRight = 50, GaugeOuterBottom = 746;
constexpr int GaugeLeft = 24, GaugeRight = 48, GaugeTop = 24;
constexpr int GaugeLines = 720;
// The climber's centre rests this far below a stage's world y when it stands on the floor.
constexpr int GaugeFloorOffset = 672;

// The lives: a row of climbers centred on this x, overlapping once there are many.
constexpr int LivesCentreX = 269;
constexpr int LivesY = 24;
constexpr int LifeIconWidth = 24;
constexpr int LivesBaseGap = 12;
constexpr int LivesMinGap = -20;

Camera cameraOf(const RoundState& round) {
  return Camera{round.scrollX, round.scrollY};
}

bool fieldVisible(const RoundState& round, int32_t worldX, int32_t worldY) {
  return round.scrollX <= worldX + FieldWidth && worldX <= round.scrollX + ScreenWidth &&
         round.scrollY <= worldY + FieldTestHeight && worldY <= round.scrollY + ScreenHeight;
}

void drawBackdrop(const RoundState& round, int32_t worldX, int32_t worldY, Platform::Colour colour,
                  int alpha) {
  const int left = worldX - round.scrollX;
  const int top = worldY - round.scrollY;
  Platform::setBlendMode(Platform::Blend::Alpha, alpha);
  Platform::drawBox(left, top, left + FieldWidth, top + FieldDrawnHeight, colour, true);
  Platform::setBlendMode(Platform::Blend::None, 0);
}
}  // namespace

void drawPhase(const RoundView& view) {
  switch (view.round.phase) {
    case Phase::Countdown:
      return drawPhase0(view);
    case Phase::Playing:
      return drawPhase1(view);
    case Phase::Climbing:
      return drawPhase2(view);
    case Phase::Miss:
      return drawPhase3(view);
    case Phase::Opening:
      return drawPhase4(view);
    case Phase::GameOver:
      return drawPhase5(view);
    default:
      return;
  }
}

void drawPhase0(const RoundView& view) {
  const RoundState& round = view.round;
  drawPhase4(view);
  drawCountdown(round.countdown, view.pictures);
}

void drawPhase1(const RoundView& view) {
  const RoundState& round = view.round;
  const Camera camera = cameraOf(round);
  drawField(round.stage, camera);
  if (round.step == Step::PieceFalling) drawPiece(round.piece, round.stage, camera);
  if (round.step == Step::BlocksFalling) drawLooseBlocks(round.fallingBlocks, round.stage, camera);
  drawClimber(round.climber, round.stage, camera);
  drawNextPiece(round.piece.next);
  drawTokens(round.tokens);
  drawDebris(round.debris, round.rowQueue.eraseMode == EraseMode::Collapse);
  drawStatus(view);
  drawBanner(round.banner, view.pictures);
  drawPauseScreen(round);
}

void drawPhase2(const RoundView& view) {
  const RoundState& round = view.round;
  const Stage& stage = round.stage;
  if (fieldVisible(round, stage.x, stage.y)) {
    drawField(stage, cameraOf(round));
    drawClimber(round.climber, stage, cameraOf(round));
  }
  // The stage just left, one screen below the new one (stageIndex has already moved on).
  const int32_t previousY = FirstStageWorldY + ScreenHeight - ScreenHeight * round.stageIndex;
  if (fieldVisible(round, stage.x, previousY))
    drawBackdrop(round, stage.x, previousY, stage.prevBackColour, stage.prevBackAlpha);
  drawStatus(view);
}

void drawPhase3(const RoundView& view) {
  const RoundState& round = view.round;
  const Stage& stage = round.stage;
  drawBackdrop(round, stage.x, stage.y, stage.backColour, stage.backAlpha);
  drawNextPiece(round.piece.next);
  drawStatus(view);
}

void drawPhase4(const RoundView& view) {
  const RoundState& round = view.round;
  drawField(round.stage, cameraOf(round));
  drawClimber(round.climber, round.stage, cameraOf(round));
  drawNextPiece(round.piece.next);
  drawStatus(view);
}

void drawStatus(const RoundView& view) {
  drawHeightGauge(view);
  drawLives(view.round);
  drawScore(view.round.score);
}

void drawPhase5(const RoundView& view) {
  const RoundState& round = view.round;
  const Stage& stage = round.stage;
  const int32_t fieldY = FirstStageWorldY - ScreenHeight * round.stageIndex;
  if (fieldVisible(round, stage.x, fieldY))
    drawBackdrop(round, stage.x, fieldY, stage.backColour, stage.backAlpha);
  drawScore(round.score);
}

void drawHeightGauge(const RoundView& view) {
  const RoundState& round = view.round;
  Platform::drawBox(GaugeOuterLeft, GaugeOuterTop, GaugeOuterRight, GaugeOuterBottom, Black, false);
  Platform::drawBox(GaugeOuterLeft + 1, GaugeOuterTop + 1, GaugeOuterRight - 1, GaugeOuterBottom - 1, White,
                    false);

  // An empty order list (a test start may have one) draws as for one stage, not a division by 0.
  const int32_t stages = std::max<int32_t>(1, int32_t(round.stage.StageOrder.size()));
  const int32_t total = stages * ScreenHeight;
  const int32_t quarter = total / 4;

  static const std::vector<ColourKey> NoKeys{{0, 0, 0, 0}};
  const std::vector<ColourKey>& keys = view.skyKeys.empty() ? NoKeys : view.skyKeys;
  const std::size_t last = keys.size() - 1;
  std::size_t lower = 0, upper = 0;
  // Lines of one colour are drawn as one box: the same pixels for far fewer calls.
  Platform::Colour runColour = 0;
  int runStart = 0;
  for (int i = 0; i < GaugeLines; ++i) {
    const int32_t h = int32_t(int64_t(i) * quarter / GaugeLines) - quarter;
    if (h > keys[upper].key) {
      while (upper < last && h > keys[upper].key) ++upper;
      if (h > keys[upper].key) {
        lower = upper = last;
      } else {
        lower = upper - 1;
      }
    }
    const ColourKey& a = keys[lower];
    const ColourKey& b = keys[upper];
    const int32_t p = b.key == a.key ? 0 : (h - a.key) * 100 / (b.key - a.key);
    const Platform::Colour colour =
        Platform::rgb(a.r + (b.r - a.r) * p / 100, a.g + (b.g - a.g) * p / 100, a.b + (b.b - a.b) * p / 100);
    if (i > 0 && colour != runColour) {
      Platform::drawBox(GaugeLeft, GaugeTop + runStart, GaugeRight, GaugeTop + i, runColour, true);
      runStart = i;
    }
    runColour = colour;
  }
  Platform::drawBox(GaugeLeft, GaugeTop + runStart, GaugeRight, GaugeTop + GaugeLines, runColour, true);

  if (!TheSpriteSheet) return;
  const int32_t height = int32_t(round.climber.y) - ScreenHeight * round.stageIndex - GaugeFloorOffset;
  const int32_t markerY = int32_t(int64_t(height) * GaugeLines / total) + GaugeLines;
  Platform::drawImage(GaugeLeft, markerY, (*TheSpriteSheet)[Sprite::Climber], true);
}

void drawLives(const RoundState& round) {
  const int32_t n = round.lives;
  if (n <= 0 || !TheSpriteSheet) return;
  const int32_t gap = std::max(LivesBaseGap - n, LivesMinGap);
  const int32_t start = LivesCentreX - ((n - 1) * gap + LifeIconWidth * n) / 2;
  const int icon = (*TheSpriteSheet)[Sprite::Climber];
  for (int32_t k = 0; k < n; ++k) Platform::drawImage(start + k * (LifeIconWidth + gap), LivesY, icon, true);
}

}  // namespace Ostrel
