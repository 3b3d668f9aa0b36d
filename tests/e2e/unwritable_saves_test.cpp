// A save folder the game may not write: it plays and quits as always, says so on standard error,
// and the saves that were there stay as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_fixture.h"

using namespace OstrelTest;

namespace {

TEST(UnwritableSaves, TheGamePlaysOnAndTheOldSavesStay) {
  // Permissions do not stop root: as root the program runs as the unprivileged "nobody", from
  // copies it can reach.
  const bool root = ::geteuid() == 0;
  const fs::path stage = freshFolder("unwritable_stage");
  fs::permissions(stage, fs::perms::all);
  fs::path program = plainProgram();
  fs::path game = gameWith("unwritable_game", {"climb_out", "scoring_top_out"});
  if (root) {
    fs::copy(plainProgram(), stage / "ostrel");
    program = stage / "ostrel";
    const fs::path copy = stage / "game";
    fs::copy(shippedGame(), copy, fs::copy_options::recursive);
    fs::remove_all(copy / "stage");
    fs::copy(game / "stage", copy / "stage", fs::copy_options::recursive);
    game = copy;
    fs::permissions(stage, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  }
  const fs::path home = stage / "home";
  fs::create_directories(home / "ostrel");
  const auto progress = le({1, 2, 3, 4});
  const auto best = le({50});
  std::ofstream(home / "ostrel/save1", std::ios::binary).write((const char*)progress.data(), 16);
  std::ofstream(home / "ostrel/save2", std::ios::binary).write((const char*)best.data(), 4);
  fs::permissions(home / "ostrel", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);

  ProgramRun run;
  run.gameDir = game;
  run.program = program.string();
  run.env = {"XDG_DATA_HOME=" + home.string()};
  if (root) run.prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  // The run's own folder must take the dump the program writes.
  run.folder = freshFolder("unwritable_run");
  fs::permissions(run.folder, fs::perms::all);
  // A new game, its opening story skipped: the first stage clears itself, the second pays 120 for its first
  // piece; then quit on the second stage, which saves the progress and a better high score.
  run.script = "0 answer no\n" + tap(40, "Up") + tap(60, "Z") + tap(150, "Enter") +
               "900 press Down\n1100 dump @DUMP\n1101 press Escape\n1101 answer yes\n";
  const RunResult r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 1u) << r.errors;
  const Dump quit(r.dumps[0]);
  EXPECT_EQ(quit["stageIndex"].integer(), 1);
  EXPECT_GT(quit["points"].integer(), 50);
  EXPECT_NE(r.errors.find("could not write the save file \"save1\""), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("could not write the save file \"save2\""), std::string::npos) << r.errors;
  EXPECT_EQ(fileBytes(home / "ostrel/save1"), progress);
  EXPECT_EQ(fileBytes(home / "ostrel/save2"), best);
  fs::permissions(home / "ostrel", fs::perms::owner_all);
}

}  // namespace
