// Turning away from the game during play (the script's "unfocus", as the window losing its focus):
// the pause screen opens as if the player had pressed pause, and stays open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"

using namespace OstrelTest;

namespace {

bool paused(const std::string& dump) {
  return dump.find("\"pause\":{\"paused\":true") != std::string::npos;
}

TEST(FocusRun, LosingTheFocusDuringPlayOpensThePauseScreen) {
  ProgramRun run;
  run.folder = freshFolder("focus_lost");
  fs::copy_file(fs::path(OSTREL_TEST_DIR) / "stages/meadow.tmx", run.folder / "meadow.tmx");
  run.args = {"meadow.tmx"};
  // Frame 30 is made after the focus went; a second loss while paused must not resume.
  run.script =
      "29 dump @DUMP\n30 unfocus\n30 dump @DUMP\n100 unfocus\n100 dump @DUMP\n140 dump @DUMP\n140 quit\n";
  auto r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 4u) << describe(r);
  EXPECT_NE(r.dumps[0].find("\"phase\":1"), std::string::npos) << r.dumps[0];
  EXPECT_FALSE(paused(r.dumps[0])) << r.dumps[0];
  for (std::size_t i = 1; i < r.dumps.size(); ++i) EXPECT_TRUE(paused(r.dumps[i])) << r.dumps[i];
  // The pause screen's sound, exactly as the pause button plays it.
  EXPECT_NE(r.dumps[1].find("\"played\":[\"data/se/decision.mp3\"]"), std::string::npos) << r.dumps[1];
}

TEST(FocusRun, PausesExactlyAsThePauseKeyDoesAndResumesWithIt) {
  // The same play, paused once by the focus going and once by Enter, then resumed by Enter once
  // the list has slid in: every frame's state is the same.
  const std::string dumps = "29 dump @DUMP\n30 dump @DUMP\n60 dump @DUMP\n199 dump @DUMP\n210 dump @DUMP\n";
  const std::string resume = "200 press Enter\n203 release Enter\n210 quit\n";
  std::vector<std::string> seen[2];
  const char* pauses[] = {"30 unfocus\n", "30 press Enter\n32 release Enter\n"};
  for (int i = 0; i < 2; ++i) {
    ProgramRun run;
    run.folder = freshFolder(i == 0 ? "focus_pause" : "key_pause");
    fs::copy_file(fs::path(OSTREL_TEST_DIR) / "stages/meadow.tmx", run.folder / "meadow.tmx");
    run.args = {"meadow.tmx"};
    run.script = dumps + pauses[i] + resume;
    auto r = run.go();
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.dumps.size(), 5u) << describe(r);
    seen[i] = r.dumps;
  }
  EXPECT_TRUE(paused(seen[0][3])) << seen[0][3];
  EXPECT_FALSE(paused(seen[0][4])) << seen[0][4];
  for (std::size_t f = 0; f < seen[0].size(); ++f) EXPECT_EQ(seen[0][f], seen[1][f]) << "dump " << f;
}

}  // namespace
