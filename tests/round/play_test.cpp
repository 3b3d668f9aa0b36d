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

// Token worth is 10 doubled per level and stops at level 7: 10 × 2^7 = 1280. Levels 8 and 9 pay
// the same.
TEST_F(Play, TokenWorthDoublesPerLevelUpToSeven) {
  const int32_t expected[] = {10, 20, 40, 80, 160, 320, 640, 1280, 1280, 1280};
  for (int32_t level = 0; level < 10; ++level) EXPECT_EQ(tokenPoints(level), expected[level]) << level;
}

// Each update moves a tenth of the pending points, rounded down and at least one, into the score.
// From 95: 9 (86 left), 8 (78), 7 (71), 7 (64), 6 (58), 5 (53), 5 (48). Once fewer than 20 remain,
// each of the last 19 steps is 1, giving 36 steps in all.
TEST_F(Play, CounterCountsInATenthOfTheRestPerFrame) {
  ScoreCounter& score = fixture->score();
  score.pending = 95;
  std::vector<int32_t> steps;
  while (score.pending != 0) {
    const int32_t before = score.points;
    score.update();
    steps.push_back(score.points - before);
    // The cap makes a counter that never empties fail the test instead of looping forever.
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
  // The 47-update bound limits the wait for the counter to go idle after the points are in.
  for (int i = 0; i < 47 && !score.idle(); ++i) score.update();
  EXPECT_TRUE(score.idle());
}

// A level-0 token is made with the score up and to its right. It is launched away from the score
// with a horizontal speed of 10 to 20, and its acceleration points back the other way.
TEST_F(Play, TokenFliesAwayFromTheScoreThenIsPulledIn) {
  fixture->makeToken(551, 500, 0);
  const Token& t = fixture->tokens().entries[0];
  ASSERT_TRUE(t.active);
  // The score is up and to the right: the token starts left and down.
  EXPECT_LT(t.vx, 0);
  EXPECT_GT(t.vy, 0);
  EXPECT_GT(t.ax, 0);
  EXPECT_LT(t.ay, 0);
  EXPECT_NEAR(t.vy / -t.vx, 452.0 / 546.0, 1e-5);
  EXPECT_GE(-t.vx, 10.0f);
  EXPECT_LE(-t.vx, 20.0f);

  fixture->score().digitCount = 1;
  int frames = 0;
  // The 600-frame cap turns a token that never arrives into a failure rather than a hang.
  while (fixture->tokens().entries[0].active && frames < 600) {
    fixture->updateTokens();
    ++frames;
  }
  EXPECT_LT(frames, 600);
  // On arrival, a level-0 token's worth (10) goes to the counter's pending points, not straight to
  // the score, and its sound plays once.
  EXPECT_EQ(fixture->score().pending, 10);
  EXPECT_EQ(plays(sounds->eraseAura), 1);
}

// Every token and debris slot is marked busy first, so clearing the full target row can spawn
// nothing. The row must still empty, the target count must reach 0 and both the aura and brake
// sounds must play once.
TEST_F(Play, FullPoolsDropParticlesAndTokensButTheRowStillGoes) {
  for (Token& t : fixture->tokens().entries) t.active = true;
  for (Debris& d : fixture->debris().entries) d.active = true;
  for (int column = 0; column < FieldColumns; ++column) place(column, 27, CellKind::Target, 1);
  stage().targetsLeft = FieldColumns;
  fixture->setChain(-1);
  ASSERT_TRUE(fixture->findFullRows());
  for (int frame = 0; frame < 20; ++frame) fixture->updateRowQueue();
  EXPECT_EQ(view().rowQueue.size(), 0);
  EXPECT_EQ(kindAt(0, 27), CellKind::Empty);
  EXPECT_EQ(stage().targetsLeft, 0);
  // The active counts still equal the pool size, so no slot was taken or freed by the clear.
  EXPECT_EQ(view().activeTokens(), PoolSize);
  EXPECT_EQ(view().activeDebris(), PoolSize);
  EXPECT_EQ(plays(sounds->aura), 1);
  EXPECT_EQ(plays(sounds->brake), 1);
}

// Frames of play while the field settles after a top-out: the counter runs, nothing else moves.
void settleFrames(Manager::Fixture& round, int n) {
  for (int i = 0; i < n; ++i) round.updatePlay();
}

// The score crosses 10000 while the field settles after a top-out: 9990 plus 20 pending gives one
// life (2 to 3) and one extra-life sound. Crossing 20000 during the final bonus's fade gives
// neither.
TEST_F(Play, CrossingTenThousandGivesOneLifeButNotDuringTheBonus) {
  fixture->setLives(2);
  fixture->score().points = 9990;
  fixture->score().pending = 20;
  fixture->setStep(Step::ToppedOut);
  // Thirty frames is more than enough, since 20 pending points need 19 updates: one of 2, then
  // eighteen of 1.
  settleFrames(*fixture, 30);
  EXPECT_EQ(fixture->score().points, 10010);
  EXPECT_EQ(view().lives, 3);
  EXPECT_EQ(plays(sounds->extraLife), 1);

  fixture->score().points = 19990;
  fixture->score().pending = 20;
  fixture->setStep(Step::FinalBonus);
  fixture->setBonusStep(BonusStep::Fading);
  settleFrames(*fixture, 30);
  EXPECT_EQ(fixture->score().points, 20010);
  EXPECT_EQ(view().lives, 3);
  EXPECT_EQ(plays(sounds->extraLife), 1);
}

// From Starting, one update enters Paying with the bonus worked out from pieces landed; 100 pieces
// give 2000000. Payment then runs until Waiting. Afterwards the stage index moves from 4 to 5 and
// the lives and pieces are saved.
TEST_F(Play, FinalBonusPaysByPiecesLanded) {
  struct Case {
    int32_t pieces;
    int32_t bonus;
  };
  for (const Case c : {Case{0, 0}, Case{100, 2000000}}) {
    // A fresh counter and an empty token pool for each case mean the final score comes from this
    // case's bonus alone.
    fixture->score() = ScoreCounter{};
    for (Token& t : fixture->tokens().entries) t.active = false;
    fixture->setLives(3);
    fixture->setStageIndex(4);
    fixture->setPiecesLanded(c.pieces);
    fixture->setStep(Step::FinalBonus);
    fixture->setBonusStep(BonusStep::Starting);
    fixture->banner().startBanner(BannerKind::Bonus);
    fixture->updatePlay();
    ASSERT_EQ(view().bonusStep, BonusStep::Paying) << c.pieces;
    // The zero-piece case skips the bonusLeft check and is judged only by what reaches the score.
    if (c.bonus) {
      EXPECT_EQ(view().bonusLeft, c.bonus);
    }
    bool bigTokensFirst = true;
    // The frame cap keeps a bonus that never finishes from hanging the test.
    for (int frame = 0; frame < 50000 && view().bonusStep == BonusStep::Paying; ++frame) {
      fixture->updatePlay();
      // During the first 100 frames, any flying token in slot 0 must be level 7, the largest
      // worth, so the bonus is paid in big tokens first.
      if (frame < 100 && view().activeTokens() > 0 && fixture->tokens().entries[0].level < 7)
        bigTokensFirst = false;
    }
    ASSERT_EQ(view().bonusStep, BonusStep::Waiting) << c.pieces;
    EXPECT_TRUE(bigTokensFirst);
    // This keeps running until no token flies and the counter is idle, so every paid token has
    // landed in the score.
    for (int frame = 0; frame < 5000 && (view().activeTokens() || !fixture->score().idle()); ++frame)
      fixture->updatePlay();
    // All but a remainder below the smallest token reaches the score; no life is given for it.
    EXPECT_LE(c.bonus - fixture->score().points, 9) << c.pieces;
    EXPECT_GE(c.bonus - fixture->score().points, 0) << c.pieces;
    EXPECT_EQ(view().lives, 3);
    EXPECT_EQ(view().stageIndex, 5);
    EXPECT_EQ(view().savedLives, 3);
    EXPECT_EQ(view().savedPieces, c.pieces);
  }
}

// The name is the text after the last '/' or '\\' and before the last dot, so "a/b\\c.d.tmx" gives
// "c.d". With no separator, or no dot after the last one, the name is empty.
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

// This fixture runs frames as the play scene does. It sets the input, advances the transition,
// applies the round's report and then presents.
class Phases : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    // Every present moves the clock a sixtieth of a second rounded up, so millisecond timers
    // never see a frame end early.
    Fake::setMicrosPerPresent(Platform::FrameMicros + 1);
  }
  // One frame as the play scene runs it, without drawing.
  void frame(uint32_t word = 0, bool away = false) {
    press(word);
    transition.update();
    act(round->updateRound(transition, away));
    Platform::present();
  }
  // What the play scene does with a report: the screen cover, and where the game goes.
  void act(const RoundReport& report) {
    using Cover = RoundReport::Cover;
    if (report.cover == Cover::CloseShutter) transition.start(Transition::Shutter);
    if (report.cover == Cover::CloseFade) transition.start(Transition::Fade);
    if (report.cover == Cover::Open) transition.direction = Transition::Opening;
    // left keeps the last destination other than Stay, so a test can wait for the round to ask to
    // leave.
    if (report.leave != RoundReport::Leave::Stay) left = report.leave;
  }
  Transition transition;
  RoundReport::Leave left = RoundReport::Leave::Stay;
};

// A test start takes its stage index from the path's place in the three-name order list. Scroll
// and stage y then drop 768 per index: index 2 gives scrollY -1536. The path is matched as given,
// so "rules.tmx" typed from inside stage/ is not found and starts at 0.
TEST_F(Phases, TestStartBeginsAtTheStagesPlaceInTheOrderList) {
  // The fixture is built on the round object, so it is dropped before the round is replaced and
  // then rebuilt on the new one.
  fixture.reset();
  round = std::make_unique<Manager>(*controller, *sounds, "stage/three_names.txt");
  fixture = std::make_unique<Manager::Fixture>(*round);
  struct Case {
    const char* folder;
    const char* path;
    int32_t index;
  };
  // Found in the list; not in the list; in the list but given without a folder.
  const Case cases[] = {{".", "stage/rules.tmx", 2}, {".", "files/plain.tmx", 0}, {"stage", "rules.tmx", 0}};
  for (const Case& c : cases) {
    // Returning to the tests' folder first makes each case's folder change start from the same
    // place.
    std::filesystem::current_path(OSTREL_TEST_DIR);
    std::filesystem::current_path(c.folder);
    round->startGame(RoundStart{false, c.path, "", false});
    EXPECT_EQ(view().stageIndex, c.index) << c.path;
    EXPECT_EQ(view().scrollY, -768 * c.index) << c.path;
    EXPECT_EQ(stage().y, FirstStageWorldY - 768 * c.index) << c.path;
    EXPECT_EQ(view().phase, Phase::Playing);
    EXPECT_EQ(view().step, Step::WaitingForPiece);
    EXPECT_EQ(view().lives, 3);
    EXPECT_EQ(stage().x, StageWorldX);
  }
  std::filesystem::current_path(OSTREL_TEST_DIR);
}

// The resolved path is the file that loads, but the typed path picks the place: "rules.tmx" gives
// 0 and "stage/rules.tmx" gives 2. An empty typed path gives 2, the same as the resolved path.
TEST_F(Phases, TheTypedPathDecidesThePlaceWhileTheResolvedOneLoads) {
  fixture.reset();
  round = std::make_unique<Manager>(*controller, *sounds, "stage/three_names.txt");
  fixture = std::make_unique<Manager::Fixture>(*round);
  const std::string resolved = std::string(OSTREL_TEST_DIR) + "/stage/rules.tmx";
  const struct {
    const char* typed;
    int32_t index;
  } cases[] = {{"rules.tmx", 0}, {"stage/rules.tmx", 2}, {"", 2}};
  for (const auto& c : cases) {
    round->startGame(RoundStart{false, resolved, c.typed, false});
    EXPECT_EQ(view().stageIndex, c.index) << c.typed;
    EXPECT_EQ(view().phase, Phase::Playing) << c.typed;
  }
}

// Game over saves 0 lives, 0 score and the 12 pieces. The view then sinks for 111 frames to the
// game-over scroll, and after that it waits. A Decide press starts a fade, and within 40 frames
// the report asks for the title.
TEST_F(Phases, GameOverSinksTheViewThenFadesToTheTitleOnAButton) {
  act(round->startGame(RoundStart{}));
  fixture->setPiecesLanded(12);
  fixture->setPhase(Phase::GameOver);
  EXPECT_EQ((std::vector<int32_t>{view().savedLives, view().savedScore, view().savedPieces}),
            (std::vector<int32_t>{0, 0, 12}));
  int frames = 0;
  while (view().gameOverStep == GameOverStep::Descending && frames < 500) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 111);
  EXPECT_EQ(view().scrollY, GameOverScrollY);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(view().gameOverStep, GameOverStep::Waiting);
  // Frames before this held nothing, so Decide here counts as a fresh press.
  frame(DecideBit);
  EXPECT_EQ(view().gameOverStep, GameOverStep::Fading);
  EXPECT_EQ(transition.kind, Transition::Fade);
  for (int i = 0; i < 40 && left == RoundReport::Leave::Stay; ++i) frame();
  EXPECT_EQ(left, RoundReport::Leave::ToTitle);
}

// Turning away is passed to updateRound as its second argument.
TEST_F(Phases, TurningAwayPausesOnlyWhereThePauseButtonWouldAndNeverResumes) {
  // Outside play (the count-down here) it does nothing, now or later.
  act(round->startGame(RoundStart{}));
  fixture->setPhase(Phase::Countdown);
  frame(0, true);
  while (view().phase == Phase::Countdown) frame();
  frame();
  EXPECT_FALSE(fixture->pause().paused);

  frame(0, true);
  EXPECT_TRUE(fixture->pause().paused);
  // This waits until the pause panel has fully slid in (slide 0), bounded at 200 frames.
  for (int i = 0; i < 200 && fixture->pause().slide > 0; ++i) frame();
  ASSERT_EQ(fixture->pause().slide, 0);
  frame(0, true);
  EXPECT_TRUE(fixture->pause().paused) << "turning away again resumed the game";
}

// From Playing with 2 lives, a miss closes the cover. Once the miss frames end, the stage reopens
// with 1 life, counts down and plays again, and 1 life is saved.
TEST_F(Phases, AMissCostsALifeAndReopensTheStage) {
  act(round->startGame(RoundStart{}));
  EXPECT_EQ(view().phase, Phase::Opening);
  for (int i = 0; i < 400 && view().phase != Phase::Playing; ++i) frame();
  ASSERT_EQ(view().phase, Phase::Playing);
  fixture->setLives(2);
  fixture->setPhase(Phase::Miss);
  // The round's report for the miss is applied as the scene would apply it, and it must start
  // closing the cover.
  act(fixture->takeReport());
  EXPECT_EQ(transition.direction, Transition::Closing);
  int frames = 0;
  while (view().phase == Phase::Miss && frames < 200) {
    frame();
    ++frames;
  }
  EXPECT_EQ(view().phase, Phase::Opening);
  EXPECT_EQ(view().lives, 1);
  EXPECT_EQ(transition.direction, Transition::Opening);
  // The stage opens, counts down and plays again.
  while (view().phase != Phase::Playing && frames < 600) {
    frame();
    ++frames;
  }
  EXPECT_EQ(view().phase, Phase::Playing);
  EXPECT_EQ(view().savedLives, 1);
}

}  // namespace
