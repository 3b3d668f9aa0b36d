// The pause screen as a player sees it, over a nearly full field: long lists of shapes on their
// panel, the pause message and the pieces landed below it, compared with golden images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture.h"
#include "program_run.h"

using namespace OstrelTest;

namespace {

TEST(PausePictures, MatchTheGoldenImages) {
  struct Case {
    const char* stage;  // in stages/
    const char* language;
    const char* golden;
  };
  // Three rows of shapes that reach over the next-piece box, in English; four rows in Japanese.
  const Case cases[] = {
      {"pause_23", "en_US.UTF-8", "pause_23_en.png"},
      {"pause_37", "ja_JP.UTF-8", "pause_37_ja.png"},
  };
  const bool update = updatingGoldens();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    const fs::path shots = freshFolder(std::string("pause_shots_") + c.stage);
    ProgramRun run;
    run.args = {(fs::path(OSTREL_TEST_DIR) / "stages" / (std::string(c.stage) + ".tmx")).string()};
    run.env = {std::string("LANG=") + c.language};
    // Paused on frame 40; the list has slid in well before frame 110.
    run.script =
        tap(40, "Enter") + "110 screenshot " + (shots / c.golden).string() + "\n110 dump @DUMP\n111 quit\n";
    const RunResult r = run.go();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.dumps.size(), 1u) << r.errors;
    ASSERT_NE(r.dumps[0].find("\"pause\":{\"paused\":true,\"slide\":0}"), std::string::npos) << r.dumps[0];

    const fs::path golden = fs::path(OSTREL_TEST_DIR) / "pause" / c.golden;
    expectLikeGolden(shots / c.golden, golden, update);
  }
  if (update) GTEST_SKIP() << "wrote the golden images";
}

}  // namespace
