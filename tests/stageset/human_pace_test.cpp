// The automatic player at a person's pace: the pace check itself; games played with --human that
// keep to it, replay the same from the same seed and misjudge only when told to; and the person's
// head, which sees one erase and no chain, and no place under an overhang.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay.h"
#include "pieces/catalogue.h"
#include "planner.h"
#include "round/round_frame.h"

using namespace Ostrel::Autoplay;
namespace fs = std::filesystem;

namespace {

struct PaceCase {
  const char* what;
  std::vector<std::pair<int, uint32_t>> changes;  // from this frame on, this word
  std::vector<int> spawns;
  std::vector<int> breaks;
};

std::vector<uint32_t> wordsOf(const std::vector<std::pair<int, uint32_t>>& changes, int frames) {
  std::vector<uint32_t> words(frames, 0);
  for (const auto& [frame, word] : changes)
    for (int f = frame; f < frames; ++f) words[f] = word;
  return words;
}

TEST(HumanPace, DefaultsAreAReactionOf15Or18FramesAndTenFramesBetweenChanges) {
  HumanPace pace;
  EXPECT_EQ(pace.reactionFrames(), 15) << "the person's quickest, 250 ms";
  EXPECT_EQ(pace.changeGapFrames(), 10);
  pace.expert = true;
  EXPECT_EQ(pace.reactionFrames(), 18) << "the expert's, 300 ms";
}

TEST(HumanPace, SlipsGrowWithTheFallSpeedUpToAHalf) {
  const HumanPace pace;
  EXPECT_DOUBLE_EQ(pace.slipAt(2.0f), pace.slipChance);
  EXPECT_DOUBLE_EQ(pace.slipAt(1.0f), pace.slipChance);
  EXPECT_DOUBLE_EQ(pace.slipAt(8.0f), 4 * pace.slipChance);
  EXPECT_DOUBLE_EQ(pace.slipAt(23.0f), std::min(0.5, 11.5 * pace.slipChance));
}

TEST(HumanPace, FindsTapsHurriedChangesAndKeysBeforeTheReaction) {
  const PaceCase cases[] = {
      {"a key held for ten frames", {{30, LeftBit}, {40, 0}}, {}, {}},
      {"a tap of one frame", {{30, LeftBit}, {31, 0}}, {}, {31}},
      {"a change nine frames after the press", {{30, TurnBit}, {39, LeftBit}, {60, 0}}, {}, {39}},
      {"keys swapped ten frames apart", {{30, TurnBit}, {40, RightBit}, {50, DownBit}, {70, 0}}, {}, {}},
      {"a press after 18 frames of reaction", {{39, LeftBit}, {60, 0}}, {20}, {}},
      {"a press after 17 frames of reaction", {{38, LeftBit}, {60, 0}}, {20}, {38}},
      {"letting go of down just after a spawn", {{5, DownBit}, {22, 0}}, {20}, {}},
  };
  HumanPace pace;
  pace.expert = true;  // a reaction of 300 ms, 18 frames
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(paceBreaks(pace, wordsOf(c.changes, 100), c.spawns), c.breaks);
  }
}

class HumanGames : public testing::Test {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    fs::current_path(OSTREL_SOURCE_GAME_DIR);
  }
  void TearDown() override { fs::current_path(previous); }
  static std::string stage(const char* name) {
    return (fs::path(OSTREL_SOURCE_GAME_DIR) / "stage" / (std::string(name) + ".tmx")).string();
  }
  fs::path previous;
};

TEST_F(HumanGames, KeepToThePaceWhereTheFramePerfectPlayerDoesNot) {
  Options human, expert;
  human.human.on = expert.human.on = true;
  expert.human.expert = true;
  for (const auto& [seed, who] : {std::pair{1, &human}, std::pair{2, &human}, std::pair{1, &expert}}) {
    SCOPED_TRACE(seed);
    SCOPED_TRACE(who->human.expert ? "expert" : "person");
    const Options& human = *who;
    const GameResult g = playStage(stage("little-house"), seed, human);
    ASSERT_GT(g.spawns.size(), 2u);
    EXPECT_EQ(g.mismatches, 0);
    EXPECT_EQ(paceBreaks(human.human, g.words, g.spawns), std::vector<int>{});
    int changes = 0;
    for (std::size_t f = 1; f < g.words.size(); ++f) changes += g.words[f] != g.words[f - 1];
    EXPECT_GT(changes, 0) << "it pressed no key";
    // It waits through each reaction: never a key in the first 18 frames after a spawn.
    for (int spawn : g.spawns)
      for (int f = spawn + 1; f <= spawn + human.human.reactionFrames() && f < int(g.words.size()); ++f)
        EXPECT_EQ(g.words[f] & ~g.words[spawn], 0u) << "frame " << f;
  }
  const GameResult fast = playStage(stage("little-house"), 1, Options{});
  EXPECT_FALSE(paceBreaks(human.human, fast.words, fast.spawns).empty());
}

TEST_F(HumanGames, ReplayTheSameFromTheSameSeedAndMisjudgeOnlyWhenToldTo) {
  for (bool expert : {false, true}) {
    SCOPED_TRACE(expert ? "expert" : "person");
    Options sure, careless;
    sure.human.on = careless.human.on = true;
    sure.human.expert = careless.human.expert = expert;
    sure.human.misjudgeChance = sure.human.slipChance = 0;
    careless.human.misjudgeChance = 1;
    careless.human.slipChance = 0;
    const GameResult a = playStage(stage("crosswalk"), 3, sure);
    const GameResult b = playStage(stage("crosswalk"), 3, sure);
    EXPECT_EQ(a.words, b.words);
    EXPECT_EQ(a.frame, b.frame);
    const GameResult c = playStage(stage("crosswalk"), 3, careless);
    EXPECT_NE(a.words, c.words);
    EXPECT_EQ(c.mismatches, 0);
    EXPECT_EQ(paceBreaks(careless.human, c.words, c.spawns), std::vector<int>{});
  }
}

// A field drawn as rows of text from the bottom up ('x' a block, 'A' a target, '.' empty), and a
// stick as it spawns over it, with no climber.
class Head : public testing::Test {
 protected:
  void SetUp() override {
    startRecordingPlatform(1);
    Ostrel::startRules();
  }
  void TearDown() override { Ostrel::endRules(); }
  static Situation situation(const std::vector<std::string>& fromBottom) {
    Situation s;
    for (std::size_t i = 0; i < fromBottom.size(); ++i)
      for (int c = 0; c < Ostrel::FieldColumns; ++c) {
        const char k = fromBottom[i][c];
        Ostrel::Cell& cell = s.field[(Ostrel::FieldRows - 1 - int(i)) * Ostrel::FieldColumns + c];
        cell.kind = k == 'x'   ? Ostrel::CellKind::Block
                    : k == 'A' ? Ostrel::CellKind::Target
                               : Ostrel::CellKind::Empty;
        s.targetsLeft += cell.kind == Ostrel::CellKind::Target;
      }
    s.shape = Ostrel::PieceCatalogue[0];
    s.column = (Ostrel::FieldColumns - s.shape->gridSize()) / 2 + 1;
    s.y = float(-Ostrel::CellSize * s.shape->bottomExtent(0));
    s.speed = 2.0f;
    s.spawnedInStage = 1;
    s.next = 0;
    return s;
  }
  // The stick standing upright in a column with its foot in row `foot` (from the bottom, 0).
  static Planner::Trial upright(const Situation& s, int column, int foot) {
    Planner::Trial t;
    t.locked = true;
    t.settled = s.field;
    for (int r = foot + 3; r >= foot; --r) {
      const int i = (Ostrel::FieldRows - 1 - r) * Ostrel::FieldColumns + column;
      t.settled[i] = Ostrel::Cell{Ostrel::CellKind::Block, 0};
      t.cells.push_back(i);
    }
    return t;
  }
};

TEST_F(Head, SeesTheFirstEraseButNotTheChainAfterIt) {
  // The stick in the right column completes row 7; the block hanging over the gap in the bottom
  // row then falls into it, and the bottom row takes the last target with it: a win two links on.
  Situation s = situation({
      "Axx.xxxxxxxx",  // 0
      "...........x", "...........x", "...........x", "...........x", "...........x", "...........x",
      "xxxxxxxxxxx.",  // 7
      "...x........",  // 8: the hanging block
  });
  Options options;
  Planner planner(options);
  const Planner::Trial stick = upright(s, 11, 7);
  s.next = Ostrel::NoPiece;
  const std::vector<Plan> full = planner.rank(s, {stick});
  const std::vector<Planner::Judged> byEye = planner.judgeByEye(s, {stick});
  ASSERT_EQ(full.size(), 1u);
  ASSERT_EQ(byEye.size(), 1u);
  EXPECT_GT(full[0].score, 1.0e6) << "the planner follows the chain to the win";
  EXPECT_LT(byEye[0].value, 1.0e6) << "a glance sees row 7 go, not the bottom row after it";
  // Without the hanging block's second link the first erase alone wins: that a glance sees.
  const Situation last = situation({"Axxxxxxxxxx."});
  EXPECT_GT(planner.judgeByEye(last, {upright(last, 11, 0)})[0].value, 1.0e6);
}

TEST_F(Head, ThePersonSlidesNoPieceUnderAnOverhangWhereTheFramePerfectPlayerDoes) {
  // A shelf two rows above the floor over the left half; the bottom row, with the last target,
  // wants four cells under it.
  const Situation s = situation({
      "....xxxxAxxx",
      "............",
      "xxxxxx......",
  });
  const int shelfRow = Ostrel::FieldRows - 3;
  auto underTheShelf = [&](const Plan& p) {
    for (int r = shelfRow + 1; r < Ostrel::FieldRows; ++r)
      for (int c = 0; c < 6; ++c)
        if (s.field[r * Ostrel::FieldColumns + c].kind == Ostrel::CellKind::Empty &&
            p.settled[r * Ostrel::FieldColumns + c].kind != Ostrel::CellKind::Empty)
          return true;
    return false;
  };
  Options options;
  Planner planner(options);
  EXPECT_TRUE(underTheShelf(planner.plan(s))) << "the fixture has no tuck to refuse";
  for (int seed = 1; seed <= 6; ++seed) {
    HumanPace person;
    person.on = true;
    person.misjudgeChance = 1;  // the few next-best places too
    person.slipChance = 0;
    HumanPlayer p(person, seed);
    const Plan plan = p.plan(planner, s, 100);
    ASSERT_FALSE(plan.words.empty());
    EXPECT_FALSE(underTheShelf(plan)) << "seed " << seed;
  }
}

}  // namespace
