// The automatic player at a person's pace: the pace check itself, and games played with --human
// that keep to it, replay the same from the same seed and misjudge only when told to.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay.h"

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

TEST(HumanPace, DefaultsAreAReactionOf18FramesAndTenFramesBetweenChanges) {
  const HumanPace pace;
  EXPECT_EQ(pace.reactionFrames(), 18);
  EXPECT_EQ(pace.changeGapFrames(), 10);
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
  const HumanPace pace;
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
  Options human;
  human.human.on = true;
  for (int seed : {1, 2}) {
    SCOPED_TRACE(seed);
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
  Options sure, careless;
  sure.human.on = careless.human.on = true;
  sure.human.misjudgeChance = 0;
  careless.human.misjudgeChance = 1;
  const GameResult a = playStage(stage("crosswalk"), 3, sure);
  const GameResult b = playStage(stage("crosswalk"), 3, sure);
  EXPECT_EQ(a.words, b.words);
  EXPECT_EQ(a.frame, b.frame);
  const GameResult c = playStage(stage("crosswalk"), 3, careless);
  EXPECT_NE(a.words, c.words);
  EXPECT_EQ(paceBreaks(careless.human, c.words, c.spawns), std::vector<int>{});
}

}  // namespace
