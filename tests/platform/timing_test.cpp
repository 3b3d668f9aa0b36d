// Frame timing in scripted runs of the real program: one CSV row for every presented frame (the
// frames of a question left open in the window too) and the summary line on standard error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "program_run.h"

using namespace PlatformTest;
using OstrelTest::ProgramRun;
using OstrelTest::RunResult;

namespace {

struct TimedRun {
  const char* name;
  std::string script;
  bool timed;
};

const TimedRun Runs[] = {
    {"title", "0 answer no\n40 quit\n", true},
    {"question open in the window",
     "0 answer no\n10 press Escape\n10 answer keys\n11 release Escape\n40 quit\n", true},
    {"untimed", "0 answer no\n40 quit\n", false},
};
constexpr int Frames = 40;

TEST(FrameTiming, EveryPresentedFrameIsOneRowAndTheSummaryIsOneLine) {
  for (const TimedRun& t : Runs) {
    SCOPED_TRACE(t.name);
    TempDir dir;
    ProgramRun run;
    run.script = t.script;
    if (t.timed) run.env = {"OSTREL_TIMING=" + dir / "frames.csv"};
    const RunResult r = run.go();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::size_t summary = r.errors.find("timing: " + std::to_string(Frames) + " frames (software)");
    if (!t.timed) {
      EXPECT_EQ(r.errors.find("timing:"), std::string::npos) << r.errors;
      EXPECT_FALSE(fs::exists(dir.path() / "frames.csv"));
      continue;
    }
    ASSERT_NE(summary, std::string::npos) << r.errors;
    const std::string line = r.errors.substr(summary, r.errors.find('\n', summary) - summary);
    for (const char* part : {"update p50 ", "draw p50 ", "both p50 ", "first frame ", "peak memory "})
      EXPECT_NE(line.find(part), std::string::npos) << line;

    std::istringstream csv(readText(dir.path() / "frames.csv"));
    std::string row;
    ASSERT_TRUE(std::getline(csv, row));
    EXPECT_EQ(row, "frame,update_us,draw_us");
    int rows = 0;
    double drawn = 0;
    while (std::getline(csv, row)) {
      ++rows;
      int frame = 0;
      double update = -1, draw = -1;
      ASSERT_EQ(std::sscanf(row.c_str(), "%d,%lf,%lf", &frame, &update, &draw), 3) << row;
      EXPECT_EQ(frame, rows);
      EXPECT_GE(update, 0) << row;
      EXPECT_GE(draw, 0) << row;
      drawn += draw;
    }
    EXPECT_EQ(rows, Frames);
    // Forty pictures of 1366 x 768 cannot all be drawn in no time at all.
    EXPECT_GT(drawn, 0);
  }
}

}  // namespace
