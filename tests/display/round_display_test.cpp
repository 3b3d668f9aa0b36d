// The round display's own drawings: the lives row, the height gauge and its marker, and which
// items each phase draws.
#include "display/round_display.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../round/round_fixture.h"
#include "core/sprite_sheet.h"
#include "display/overlays.h"
#include "scenery/scenery.h"

using namespace Ostrel;
using namespace Ostrel::Testing;

namespace {

class RoundDisplay : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    sheet = std::make_unique<SpriteSheet>(OSTREL_SOURCE_GAME_DIR "/data/gph/graph.png");
    TheSpriteSheet = sheet.get();
    Fake::clearDraws();
  }
  void TearDown() override {
    TheSpriteSheet = nullptr;
    RoundTest::TearDown();
  }
  std::vector<int> climberXs() const {
    std::vector<int> xs;
    for (const auto& d : Fake::draws()) {
      if (d.op == Fake::Op::Image && d.handle == (*sheet)[Sprite::Climber]) xs.push_back(int(d.x));
    }
    return xs;
  }
  // The gauge's colour of each of its 720 lines, from the filled boxes it drew.
  static std::vector<Platform::Colour> gaugeLines() {
    std::vector<Platform::Colour> lines(720, 0xFFFFFFFF);
    for (const auto& d : Fake::draws()) {
      if (d.op != Fake::Op::Box || !d.filled || d.x != 24 || d.x2 != 48) continue;
      for (int y = int(d.y); y < int(d.y2); ++y) lines.at(y - 24) = d.colour;
    }
    return lines;
  }
  // The height gauge shows the sky's colour keys.
  void drawGauge() {
    const Scenery scenery;
    drawHeightGauge(RoundView{view(), scenery.colourKeys, pictures});
  }
  void drawPhaseNow() {
    const Scenery scenery;
    drawPhase(RoundView{view(), scenery.colourKeys, pictures});
  }
  std::unique_ptr<SpriteSheet> sheet;
  const OverlayPictures pictures;
};

TEST_F(RoundDisplay, LivesRowIsCentredAndOverlapsWhenLong) {
  struct Case {
    int32_t lives;
    int first, step;
  };
  const Case cases[] = {{0, 0, 0}, {1, 257, 0}, {3, 224, 33}, {13, 119, 23}, {32, 195, 4}, {40, 179, 4}};
  for (const Case& c : cases) {
    Fake::clearDraws();
    fixture->setLives(c.lives);
    drawLives(view());
    const std::vector<int> xs = climberXs();
    ASSERT_EQ(int(xs.size()), c.lives) << c.lives;
    for (int k = 0; k < c.lives; ++k)
      EXPECT_EQ(xs[k], c.first + k * c.step) << c.lives << " lives, icon " << k;
  }
}

TEST_F(RoundDisplay, GaugeSpansAllStagesAndSamplesTheSkyKeys) {
  struct Case {
    int stages;
    Platform::Colour top, bottom;
    int markerY;  // climber standing on the floor of stage 0
  };
  const Platform::Colour haze = Platform::rgb(240, 240, 240);
  const Case cases[] = {
      {0, haze, haze, 698},  // an empty list draws as one stage
      {1, haze, haze, 698},
      // Ten stages: the top line is 44 % of the way from deep blue to the day sky.
      {10, Platform::rgb(56, 156, 255), haze, 718},
  };
  for (const Case& c : cases) {
    stage().StageOrder.assign(c.stages, "rules");
    climber().y = 648;
    Fake::clearDraws();
    drawGauge();
    const std::vector<Platform::Colour> lines = gaugeLines();
    EXPECT_EQ(lines.front(), c.top) << c.stages;
    EXPECT_EQ(lines.back(), c.bottom) << c.stages;
    for (Platform::Colour colour : lines) ASSERT_NE(colour, 0xFFFFFFFFu) << "a line left undrawn";
    const std::vector<int> xs = climberXs();
    ASSERT_EQ(xs.size(), 1u);
    int marker = -1;
    for (const auto& d : Fake::draws()) {
      if (d.op == Fake::Op::Image) marker = int(d.y);
    }
    EXPECT_EQ(marker, c.markerY) << c.stages;
  }
  // Between the keys the colour moves line by line without jumping back.
  stage().StageOrder.assign(10, "rules");
  Fake::clearDraws();
  drawGauge();
  const std::vector<Platform::Colour> lines = gaugeLines();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_GE(lines[i] >> 16, lines[i - 1] >> 16) << "red falls at line " << i;
  }
}

TEST_F(RoundDisplay, PhasesDrawTheirItems) {
  fixture->setLives(2);
  stage().x = StageWorldX;
  stage().y = FirstStageWorldY;
  climber().active = true;
  struct Case {
    Phase phase;
    int climbers;  // the field's climber, the gauge's marker and two lives
  };
  const Case cases[] = {{Phase::Countdown, 4},
                        {Phase::Playing, 4},
                        {Phase::Miss, 3},
                        {Phase::Opening, 4},
                        {Phase::GameOver, 0}};
  for (const Case& c : cases) {
    fixture->showPhase(c.phase);
    fixture->setStep(Step::WaitingForPiece);
    Fake::clearDraws();
    drawPhaseNow();
    EXPECT_EQ(int(climberXs().size()), c.climbers) << "phase " << int(c.phase);
  }
  // After a game over the camera rests far below: the field is out of sight.
  fixture->showPhase(Phase::GameOver);
  fixture->setScrollY(GameOverScrollY);
  Fake::clearDraws();
  drawPhaseNow();
  for (const auto& d : Fake::draws()) EXPECT_NE(d.op, Fake::Op::Box);
}

}  // namespace
