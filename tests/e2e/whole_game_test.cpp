// Whole games from a normal start on small stage lists: the title, a game to its end, the high
// score on the next start, and a game continued from its save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_fixture.h"

using namespace OstrelTest;

namespace {

TEST(WholeGame, GameOverReturnsToTheTitleWithTheNewHighScoreKeptForTheNextStart) {
  // Each attempt erases one row (120 points), then tops out on its seventh piece.
  const fs::path game = gameWith("game_over", {"scoring_top_out"});
  const fs::path home = freshFolder("game_over_home");
  std::string script = "seed 5\n0 answer no\n1 press Down\n";
  for (int f = 60; f < 4000; f += 40) script += tap(f, "Z");
  for (int f = 1; f <= 4000; ++f) script += std::to_string(f) + " dump @DUMP\n";
  script += "4000 quit\n";
  ProgramRun run;
  run.gameDir = game;
  run.env = {"XDG_DATA_HOME=" + home.string()};
  run.script = script;
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 4000u);

  // The first game, up to the first frame of the title after it.
  int misses = 0, descentStart = -1, descentEnd = -1, titleAgain = -1;
  long lastLives = -1;
  for (std::size_t i = 1; i < r.dumps.size() && titleAgain < 0; ++i) {
    const Dump now(r.dumps[i]), before(r.dumps[i - 1]);
    if (now["phase"].integer() == 3 && before["phase"].integer() != 3) ++misses;
    if (now["phase"].integer() == 5 && before["phase"].integer() != 5) descentStart = int(i);
    if (now["phase"].integer() == 5 && now["step"].integer() == 1 && descentEnd < 0) descentEnd = int(i);
    // The title's dumps carry its cursor.
    if (now.has("cursor") && !before.has("cursor") && descentStart > 0) {
      titleAgain = int(i);
      lastLives = before["lives"].integer();
    }
  }
  EXPECT_EQ(misses, 2);
  ASSERT_GT(descentStart, 0);
  // Entered on the frame of the top-out's settling, it sinks for 111 frames.
  EXPECT_EQ(descentEnd - descentStart, 111);
  EXPECT_EQ(Dump(r.dumps[size_t(descentEnd)])["scrollY"].integer(), 3072);
  ASSERT_GT(titleAgain, 0) << "never back on the title";
  EXPECT_EQ(lastLives, 1);
  EXPECT_EQ(Dump(r.dumps[size_t(titleAgain)])["highScore"].integer(), 360);
  EXPECT_EQ(fileBytes(home / "ostrel/save2"), le({360}));
  EXPECT_FALSE(fs::exists(home / "ostrel/save1")) << "a game that ended on the first stage keeps no progress";

  ProgramRun again;
  again.gameDir = game;
  again.env = {"XDG_DATA_HOME=" + home.string()};
  again.script = "0 answer no\n40 dump @DUMP\n40 quit\n";
  const RunResult second = again.go();
  ASSERT_EQ(second.dumps.size(), 1u) << second.errors;
  const Dump title(second.dumps[0]);
  EXPECT_EQ(title["scene"].integer(), 0);
  EXPECT_EQ(title["highScore"].integer(), 360);
}

TEST(WholeGame, AGameLeftOnItsSecondStageContinuesThereAndOneLeftOnTheFirstKeepsTheSave) {
  // The first stage clears itself: its climber floats out of the top (its target pays 10).
  const fs::path game = gameWith("continue", {"climb_out", "scoring_top_out"});
  const fs::path home = freshFolder("continue_home");
  auto play = [&](const std::string& script) {
    ProgramRun run;
    run.gameDir = game;
    run.env = {"XDG_DATA_HOME=" + home.string()};
    run.script = script;
    RunResult r = run.go();
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    return r;
  };

  // NEW GAME, skip the opening story, then quit while playing the second stage.
  RunResult first = play("0 answer no\n" + tap(60, "Z") + tap(150, "Enter") +
                         "1000 dump @DUMP\n1001 press Escape\n1001 answer yes\n");
  ASSERT_EQ(first.dumps.size(), 1u) << first.errors;
  const Dump left(first.dumps[0]);
  ASSERT_EQ(left["stageIndex"].integer(), 1);
  ASSERT_EQ(left["phase"].integer(), 1);
  const std::vector<long> snapshot = left["saved"].integers();
  ASSERT_EQ(snapshot.size(), 3u);
  EXPECT_EQ(snapshot[0], 3);
  EXPECT_EQ(snapshot[1], 10);
  const int pieces = int(snapshot[2]);
  EXPECT_EQ(fileBytes(home / "ostrel/save1"), le({1, pieces, 3, 10}));

  // The next start offers CONTINUE, which resumes the second stage with that game.
  RunResult second = play("0 answer no\n40 dump @DUMP\n" + tap(60, "Z") + "160 dump @DUMP\n160 quit\n");
  ASSERT_EQ(second.dumps.size(), 2u) << second.errors;
  EXPECT_EQ(Dump(second.dumps[0])["cursor"].integer(), 1);
  const Dump resumed(second.dumps[1]);
  EXPECT_EQ(resumed["scene"].integer(), 2);
  EXPECT_EQ(resumed["stageIndex"].integer(), 1);
  EXPECT_EQ(resumed["lives"].integer(), 3);
  EXPECT_EQ(resumed["points"].integer(), 10);
  EXPECT_EQ(resumed["piecesLanded"].integer(), pieces);
  EXPECT_EQ(resumed["scrollY"].integer(), -768);

  // A new game left on its first stage keeps the older save.
  const auto saved = fileBytes(home / "ostrel/save1");
  RunResult third = play("0 answer no\n" + tap(50, "Up") + tap(60, "Z") + tap(150, "Enter") +
                         "300 dump @DUMP\n301 press Escape\n301 answer yes\n");
  ASSERT_EQ(third.dumps.size(), 1u) << third.errors;
  EXPECT_EQ(Dump(third.dumps[0])["stageIndex"].integer(), 0);
  EXPECT_EQ(Dump(third.dumps[0])["scene"].integer(), 2);
  EXPECT_EQ(fileBytes(home / "ostrel/save1"), saved);
}

}  // namespace
