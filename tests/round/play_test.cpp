// The round's numbers that replays do not pin down: token worth and flight, the score counter,
// full pools, extra lives, the final bonus, the test start's stage, the game over and the miss.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/random.h"
#include "round_fixture.h"

using namespace Ostrel;
using namespace Ostrel::Testing;

namespace {

using Play = RoundTest;

TEST_F(Play, TokenWorthDoublesPerLevelUpToSeven) {
  const int32_t expected[] = {10, 20, 40, 80, 160, 320, 640, 1280, 1280, 1280};
  for (int32_t level = 0; level < 10; ++level) EXPECT_EQ(tokenPoints(level), expected[level]) << level;
}

TEST_F(Play, CounterCountsInATenthOfTheRestPerFrame) {
  ScoreCounter& score = round->score;
  score.pending = 95;
  std::vector<int32_t> steps;
  while (score.pending != 0) {
    const int32_t before = score.points;
    score.update();
    steps.push_back(score.points - before);
    ASSERT_LT(steps.size(), 100u);
  }
  const std::vector<int32_t> first = {9, 8, 7, 7, 6, 5, 5};
  EXPECT_EQ(std::vector<int32_t>(steps.begin(), steps.begin() + 7), first);
  EXPECT_EQ(steps.size(), 36u);
  EXPECT_EQ(std::count(steps.end() - 19, steps.end(), 1), 19);
  EXPECT_EQ(score.points, 95);
  EXPECT_EQ(score.digitCount, 2);
  // The swell runs on after the last point and then rests.
  EXPECT_FALSE(score.idle());
  for (int i = 0; i < 47 && !score.idle(); ++i) score.update();
  EXPECT_TRUE(score.idle());
}

TEST_F(Play, TokenFliesAwayFromTheScoreThenIsPulledIn) {
  round->makeToken(551, 500, 0);
  const Token& t = round->tokens.entries[0];
  ASSERT_TRUE(t.active);
  // The score is up and to the right: the token starts left and down.
  EXPECT_LT(t.vx, 0);
  EXPECT_GT(t.vy, 0);
  EXPECT_GT(t.ax, 0);
  EXPECT_LT(t.ay, 0);
  EXPECT_NEAR(t.vy / -t.vx, 452.0 / 546.0, 1e-5);
  EXPECT_GE(-t.vx, 10.0f);
  EXPECT_LE(-t.vx, 20.0f);

  round->score.digitCount = 1;
  int frames = 0;
  while (round->tokens.entries[0].active && frames < 600) {
    round->tokens.entries[0].updateToken();
    ++frames;
  }
  EXPECT_LT(frames, 600);
  EXPECT_EQ(round->score.pending, 10);
  EXPECT_EQ(plays(round->eraseAura), 1);
}

TEST_F(Play, FullPoolsDropParticlesAndTokensButTheRowStillGoes) {
  for (Token& t : round->tokens.entries) t.active = true;
  for (Debris& d : round->debris.entries) d.active = true;
  for (int column = 0; column < FieldColumns; ++column) place(column, 27, CellKind::Target, 1);
  stage().targetsLeft = FieldColumns;
  round->chain = -1;
  ASSERT_TRUE(round->findFullRows());
  for (int frame = 0; frame < 20; ++frame) round->updateRowQueue();
  EXPECT_EQ(round->rowQueue.size(), 0);
  EXPECT_EQ(kindAt(0, 27), CellKind::Empty);
  EXPECT_EQ(stage().targetsLeft, 0);
  EXPECT_EQ(round->activeTokens(), PoolSize);
  EXPECT_EQ(round->activeDebris(), PoolSize);
  EXPECT_EQ(plays(round->aura), 1);
  EXPECT_EQ(plays(round->brake), 1);
}

// Frames of play while the field settles after a top-out: the counter runs, nothing else moves.
void settleFrames(Manager& m, int n) {
  for (int i = 0; i < n; ++i) m.updatePlay();
}

TEST_F(Play, CrossingTenThousandGivesOneLifeButNotDuringTheBonus) {
  round->lives = 2;
  round->score.points = 9990;
  round->score.pending = 20;
  round->step = Step::ToppedOut;
  settleFrames(*round, 30);
  EXPECT_EQ(round->score.points, 10010);
  EXPECT_EQ(round->lives, 3);
  EXPECT_EQ(plays(round->oneUp), 1);

  round->score.points = 19990;
  round->score.pending = 20;
  round->step = Step::FinalBonus;
  round->bonusStep = BonusStep::Fading;
  settleFrames(*round, 30);
  EXPECT_EQ(round->score.points, 20010);
  EXPECT_EQ(round->lives, 3);
  EXPECT_EQ(plays(round->oneUp), 1);
}

TEST_F(Play, FinalBonusPaysByPiecesLanded) {
  struct Case {
    int32_t pieces;
    int32_t bonus;
  };
  for (const Case c : {Case{0, 0}, Case{100, 2000000}}) {
    round->score = ScoreCounter{};
    for (Token& t : round->tokens.entries) t.active = false;
    round->lives = 3;
    round->stageIndex = 4;
    round->piecesLanded = c.pieces;
    round->step = Step::FinalBonus;
    round->bonusStep = BonusStep::Starting;
    round->banner.startBanner(BannerKind::Bonus);
    round->updatePlay();
    ASSERT_EQ(round->bonusStep, BonusStep::Paying) << c.pieces;
    if (c.bonus) {
      EXPECT_EQ(round->bonusLeft, c.bonus);
    }
    bool bigTokensFirst = true;
    for (int frame = 0; frame < 50000 && round->bonusStep == BonusStep::Paying; ++frame) {
      round->updatePlay();
      if (frame < 100 && round->activeTokens() > 0 && round->tokens.entries[0].level < 7)
        bigTokensFirst = false;
    }
    ASSERT_EQ(round->bonusStep, BonusStep::Waiting) << c.pieces;
    EXPECT_TRUE(bigTokensFirst);
    for (int frame = 0; frame < 5000 && (round->activeTokens() || !round->score.idle()); ++frame)
      round->updatePlay();
    // All but a remainder below the smallest token reaches the score; no life is given for it.
    EXPECT_LE(c.bonus - round->score.points, 9) << c.pieces;
    EXPECT_GE(c.bonus - round->score.points, 0) << c.pieces;
    EXPECT_EQ(round->lives, 3);
    EXPECT_EQ(round->stageIndex, 5);
    EXPECT_EQ(round->savedLives, 3);
    EXPECT_EQ(round->savedPieces, c.pieces);
  }
}

TEST_F(Play, StageNameIsBetweenTheLastSeparatorAndTheLastDot) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"/home/me/stages/rules.tmx", "rules"},
      {"C:\\stages\\rules.tmx", "rules"},
      {"a/b\\c.d.tmx", "c.d"},
      {"rules.tmx", ""},
      {"stages/rules", ""},
      {"old.stages/rules", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(stageNameOf(c.path), c.name) << c.path;
}

class Phases : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    Fake::setMicrosPerPresent(16667);
  }
  // One frame as the play scene runs it, without drawing.
  void frame(uint32_t word = 0) {
    press(word);
    transition.update();
    act(round->updateRound(transition));
    Platform::present();
  }
  // What the play scene does with a report: the screen cover, and where the game goes.
  void act(const RoundReport& report) {
    using Cover = RoundReport::Cover;
    if (report.cover == Cover::CloseShutter) transition.start(Transition::Shutter);
    if (report.cover == Cover::CloseFade) transition.start(Transition::Fade);
    if (report.cover == Cover::Open) transition.direction = Transition::Opening;
    if (report.leave != RoundReport::Leave::Stay) left = report.leave;
  }
  Transition transition;
  RoundReport::Leave left = RoundReport::Leave::Stay;
};

TEST_F(Phases, TestStartBeginsAtTheStagesPlaceInTheOrderList) {
  round.reset();
  round = std::make_unique<Manager>("stage/three_names.txt");
  round->controller = controller.get();
  struct Case {
    const char* folder;
    const char* path;
    int32_t index;
  };
  // Found in the list; not in the list; in the list but given without a folder.
  const Case cases[] = {{".", "stage/rules.tmx", 2}, {".", "files/plain.tmx", 0}, {"stage", "rules.tmx", 0}};
  for (const Case& c : cases) {
    std::filesystem::current_path(OSTREL_TEST_DIR);
    std::filesystem::current_path(c.folder);
    round->commandLineStage = c.path;
    round->typedStage.clear();
    round->startGame(false);
    EXPECT_EQ(round->stageIndex, c.index) << c.path;
    EXPECT_EQ(round->scrollY, -768 * c.index) << c.path;
    EXPECT_EQ(stage().y, FirstStageWorldY - 768 * c.index) << c.path;
    EXPECT_EQ(round->phase, Phase::Playing);
    EXPECT_EQ(round->step, Step::WaitingForPiece);
    EXPECT_EQ(round->lives, 3);
    EXPECT_EQ(stage().x, StageWorldX);
  }
  std::filesystem::current_path(OSTREL_TEST_DIR);
}

TEST_F(Phases, TheTypedPathDecidesThePlaceWhileTheResolvedOneLoads) {
  round.reset();
  round = std::make_unique<Manager>("stage/three_names.txt");
  round->controller = controller.get();
  const std::string resolved = std::string(OSTREL_TEST_DIR) + "/stage/rules.tmx";
  const struct {
    const char* typed;
    int32_t index;
  } cases[] = {{"rules.tmx", 0}, {"stage/rules.tmx", 2}, {"", 2}};
  for (const auto& c : cases) {
    round->commandLineStage = resolved;
    round->typedStage = c.typed;
    round->startGame(false);
    EXPECT_EQ(round->stageIndex, c.index) << c.typed;
    EXPECT_EQ(round->phase, Phase::Playing) << c.typed;
  }
}

TEST_F(Phases, GameOverSinksTheViewThenFadesToTheTitleOnAButton) {
  act(round->startGame(false));
  round->piecesLanded = 12;
  round->setPhase(Phase::GameOver);
  EXPECT_EQ((std::vector<int32_t>{round->savedLives, round->savedScore, round->savedPieces}),
            (std::vector<int32_t>{0, 0, 12}));
  int frames = 0;
  while (round->gameOverStep == GameOverStep::Descending && frames < 500) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 111);
  EXPECT_EQ(round->scrollY, GameOverScrollY);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(round->gameOverStep, GameOverStep::Waiting);
  frame(DecideBit);
  EXPECT_EQ(round->gameOverStep, GameOverStep::Fading);
  EXPECT_EQ(transition.kind, Transition::Fade);
  for (int i = 0; i < 40 && left == RoundReport::Leave::Stay; ++i) frame();
  EXPECT_EQ(left, RoundReport::Leave::ToTitle);
}

TEST_F(Phases, TurningAwayPausesOnlyWhereThePauseButtonWouldAndNeverResumes) {
  // Outside play (the count-down here) it does nothing, now or later.
  act(round->startGame(false));
  round->setPhase(Phase::Countdown);
  round->playerAway = true;
  frame();
  EXPECT_FALSE(round->playerAway) << "kept for a later frame";
  while (round->phase == Phase::Countdown) frame();
  frame();
  EXPECT_FALSE(round->pauseScreen.paused);

  round->playerAway = true;
  frame();
  EXPECT_TRUE(round->pauseScreen.paused);
  for (int i = 0; i < 200 && round->pauseScreen.slide > 0; ++i) frame();
  ASSERT_EQ(round->pauseScreen.slide, 0);
  round->playerAway = true;
  frame();
  EXPECT_TRUE(round->pauseScreen.paused) << "turning away again resumed the game";
}

TEST_F(Phases, AMissCostsALifeAndReopensTheStage) {
  act(round->startGame(false));
  EXPECT_EQ(round->phase, Phase::Opening);
  for (int i = 0; i < 400 && round->phase != Phase::Playing; ++i) frame();
  ASSERT_EQ(round->phase, Phase::Playing);
  round->lives = 2;
  round->setPhase(Phase::Miss);
  act(round->takeReport());
  EXPECT_EQ(transition.direction, Transition::Closing);
  int frames = 0;
  while (round->phase == Phase::Miss && frames < 200) {
    frame();
    ++frames;
  }
  EXPECT_EQ(round->phase, Phase::Opening);
  EXPECT_EQ(round->lives, 1);
  EXPECT_EQ(transition.direction, Transition::Opening);
  // The stage opens, counts down and plays again.
  while (round->phase != Phase::Playing && frames < 600) {
    frame();
    ++frames;
  }
  EXPECT_EQ(round->phase, Phase::Playing);
  EXPECT_EQ(round->savedLives, 1);
}

}  // namespace
