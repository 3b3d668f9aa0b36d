// The script format of scripted runs: what a good script means, and how a bad line is reported.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

using namespace PlatformTest;
using Ostrel::Platform::Harness::parseScript;
using Ostrel::Platform::Harness::Script;
using Kind = Ostrel::Platform::Harness::ScriptAction::Kind;

namespace {

// The lines are out of frame order, and the parsed actions come back sorted by frame with file
// order kept inside a frame: frame 0's answer comes first and frame 12's quit last. Action names,
// keys and answers match in any case (PRESS, z, NO). A trailing carriage return is dropped, and
// spaces around the seed line are ignored.
TEST(ScriptFormat, ReadsEveryActionInFrameOrder) {
  const std::string text =
      "# a comment, then a blank line\n"
      "\n"
      "  seed 12345  \n"
      "3 screenshot shots/frame 3.png\n"
      "1 PRESS z space pad2\n"
      "3 dump /tmp/state.jsonl\n"
      "2 input 0x80000010\r\n"
      "2 input 16\n"
      "0 answer yes NO Ok keys\n"
      "9 release Z\n"
      "12 quit\n";
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript(text, "run.script", script, error)) << error;
  EXPECT_EQ(script.seed, 12345);
  // Ten lines less the comment, the blank line and the seed leave eight actions; the seed is kept
  // apart in script.seed.
  ASSERT_EQ(script.actions.size(), 8u);
  const auto& a = script.actions;
  EXPECT_EQ(a[0].kind, Kind::Answer);
  EXPECT_EQ(a[0].frame, 0);
  using Ostrel::Platform::Harness::ScriptAnswer;
  EXPECT_EQ(a[0].answers, (std::vector<ScriptAnswer>{ScriptAnswer::Yes, ScriptAnswer::No, ScriptAnswer::Ok,
                                                     ScriptAnswer::Keys}));
  EXPECT_EQ(a[1].kind, Kind::Press);
  EXPECT_EQ(a[1].keys, (std::vector<int>{P::Key::Z, P::Key::Space, P::Key::Pad2}));
  // Two actions of one frame keep their order in the file.
  EXPECT_EQ(a[2].word, 0x80000010u);
  EXPECT_EQ(a[3].word, 16u);
  EXPECT_EQ(a[4].kind, Kind::Screenshot);
  EXPECT_NE(a[4].path.find("shots/frame 3.png"), std::string::npos) << "a path may hold spaces";
  // A relative screenshot path is made absolute when parsed, while the absolute dump path below is
  // kept exactly as written.
  EXPECT_TRUE(fs::path(a[4].path).is_absolute());
  EXPECT_EQ(a[5].kind, Kind::Dump);
  EXPECT_EQ(a[5].path, "/tmp/state.jsonl");
  EXPECT_EQ(a[6].kind, Kind::Release);
  EXPECT_EQ(a[7].kind, Kind::Quit);
  EXPECT_EQ(a[7].frame, 12);
}

// The start runs with the temporary folder as the current directory, which is restored before
// parsing. The parsed path still lands in that folder, so relative paths follow the folder of the
// start and not the directory current when parsing. Restoring before the ASSERT keeps a failed
// start from leaving later tests in the temporary folder.
TEST(ScriptFormat, RelativePathsAreTakenFromTheStartFolder) {
  TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  const bool started = startWith(dir, "");
  fs::current_path(before);
  ASSERT_TRUE(started);
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript("1 screenshot out/a.png\n", "s", script, error)) << error;
  EXPECT_EQ(script.actions.at(0).path, (dir.path() / "out/a.png").string());
}

// A script with no seed line leaves the seed at 1.
TEST(ScriptFormat, DefaultSeedIsOne) {
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript("1 quit\n", "s", script, error));
  EXPECT_EQ(script.seed, 1);
}

struct BadLine {
  const char* name;
  std::string text;
  // Checked as a prefix, so the message must begin with the file name and line number.
  std::string where;  // "<file>:<line>:"
  std::string why;    // a part of the message
};

// Lets gtest print a failing case by its name rather than the raw script text.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.name;
}

class MalformedScript : public testing::TestWithParam<BadLine> {};

TEST_P(MalformedScript, NamesTheFileAndLine) {
  Script script;
  std::string error;
  EXPECT_FALSE(parseScript(GetParam().text, "play.script", script, error));
  // An rfind from position 0 returns 0 only if the message starts with `where`.
  EXPECT_EQ(error.rfind(GetParam().where, 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    testing::Values(BadLine{"UnknownAction", "# start\n\n5 jump\n", "play.script:3:", "jump"},
                    BadLine{"UnknownKey", "1 press Z Shift2\n", "play.script:1:", "Shift2"},
                    BadLine{"NoKeys", "1 quit\n2 release\n", "play.script:2:", "key"},
                    BadLine{"NoFrame", "press Z\n", "play.script:1:", "frame"},
                    BadLine{"NegativeFrame", "-1 press Z\n", "play.script:1:", "frame"},
                    BadLine{"FrameWithoutAction", "7\n", "play.script:1:", "action"},
                    BadLine{"WordTooLarge", "3 input 0x100000000\n", "play.script:1:", "input"},
                    BadLine{"WordNotANumber", "3 input twelve\n", "play.script:1:", "input"},
                    BadLine{"TwoWords", "3 input 1 2\n", "play.script:1:", "input"},
                    BadLine{"BadAnswer", "1 answer yes maybe\n", "play.script:1:", "maybe"},
                    BadLine{"NoAnswer", "1 answer\n", "play.script:1:", "answer"},
                    BadLine{"ScreenshotWithoutPath", "2 screenshot   \n", "play.script:1:", "path"},
                    BadLine{"ScreenshotOfFrameZero", "0 screenshot a.png\n", "play.script:1:", "frame"},
                    BadLine{"QuitWithExtra", "4 quit now\n", "play.script:1:", "quit"},
                    BadLine{"UnfocusWithExtra", "4 unfocus window\n", "play.script:1:", "unfocus"},
                    BadLine{"SeedNotANumber", "seed soon\n", "play.script:1:", "seed"},
                    BadLine{"SeedTwice", "seed 1\n1 quit\nseed 2\n", "play.script:3:", "seed"},
                    BadLine{"CarriageReturnLines", "1 quit\r\n2 fly\r\n", "play.script:2:", "fly"}),
    [](const auto& info) { return info.param.name; });

TEST(ScriptFile, AMalformedLineStopsTheStart) {
  TempDir dir;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(startWith(dir, "seed 3\n1 press Z\n2 presss X\n"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find((dir.path() / "run.script").string() + ":3:"), std::string::npos) << said;
  EXPECT_FALSE(P::scriptedRun());
}

TEST(ScriptFile, AMissingScriptStopsTheStart) {
  TempDir dir;
  // The script comes from this environment variable. It is unset again at the end so later tests
  // in the same process do not start from the missing file.
  setenv("OSTREL_SCRIPT", (dir / "absent.script").c_str(), 1);
  testing::internal::CaptureStderr();
  char name[] = "ostrel";
  char* argv[] = {name};
  // argv holds only the program name, so the script can come from nowhere but the environment.
  EXPECT_FALSE(P::startProcess(1, argv));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("absent.script"), std::string::npos);
  unsetenv("OSTREL_SCRIPT");
}

}  // namespace
