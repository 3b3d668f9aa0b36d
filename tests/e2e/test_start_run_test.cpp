// A stage file on the command line: played at once, quit with Escape, refused with its message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"

using namespace OstrelTest;

namespace {

TEST(TestStartRun, LoadsTheStageAndEscapeQuitsWithoutAQuestion) {
  ProgramRun run;
  // A path with a space, relative to the folder the program is started from.
  run.folder = freshFolder("test_start");
  fs::create_directories(run.folder / "my stages");
  fs::copy_file(fs::path(OSTREL_TEST_DIR) / "stages/meadow.tmx", run.folder / "my stages/first try.tmx");
  run.args = {"my stages/first try.tmx"};
  run.script = "2 dump @DUMP\n5 press Escape\n5 dump @DUMP\n60 dump @DUMP\n60 quit\n";
  auto r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(r.errors.empty()) << "a test start asked or complained: " << r.errors;
  ASSERT_EQ(r.dumps.size(), 2u) << "Escape did not end the run at once";
  EXPECT_NE(r.dumps[0].find("\"scene\":2"), std::string::npos) << r.dumps[0];
  EXPECT_NE(r.dumps[0].find("\"musicOn\":false"), std::string::npos) << r.dumps[0];
  // Rows 4..27 come from the file; the stage has blocks on its bottom row and target blocks.
  EXPECT_EQ(r.dumps[0].find("\"targetsLeft\":0"), std::string::npos) << r.dumps[0];
  EXPECT_NE(r.dumps[0].find("\"field\":[\"............\""), std::string::npos) << r.dumps[0];
}

TEST(TestStartRun, ABrokenStageShowsItsMessageAndFails) {
  ProgramRun run;
  run.folder = freshFolder("broken_stage");
  std::ofstream(run.folder / "broken.tmx") << "<map><tileset";
  run.args = {"broken.tmx"};
  run.script = "30 quit\n";
  auto r = run.go();
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.errors.find("FileOpenErr : "), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("broken.tmx"), std::string::npos) << r.errors;
}

TEST(TestStartRun, AStageGivenWithoutAFolderStartsAtTheBottomOfTheClimb) {
  // little-house is third in the shipped order list: given with a folder it starts at its height,
  // given bare (from the folder that holds it) at the bottom, as the test start's rule says.
  const struct {
    const char* arg;
    const char* stageIndex;
  } cases[] = {{"little-house.tmx", "\"stageIndex\":0,"}, {"./little-house.tmx", "\"stageIndex\":2,"}};
  for (const auto& c : cases) {
    ProgramRun run;
    run.folder = freshFolder("bare_name");
    fs::copy_file(shippedGame() / "stage/little-house.tmx", run.folder / "little-house.tmx");
    run.args = {c.arg};
    run.script = "2 dump @DUMP\n2 quit\n";
    auto r = run.go();
    EXPECT_EQ(r.exitCode, 0) << c.arg << ": " << r.errors;
    ASSERT_EQ(r.dumps.size(), 1u) << c.arg << ": " << describe(r);
    EXPECT_NE(r.dumps[0].find(c.stageIndex), std::string::npos) << c.arg << ": " << r.dumps[0];
  }
}

TEST(TestStartRun, OptionsAnswerWithoutStartingAndAnUnknownOneIsRefused) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* error;  // a part of standard error, or "" for none at all
  } cases[] = {
      {{"--help"}, 0, ""},
      {{"--version"}, 0, ""},
      {{"--fullscreen"}, 2, "unknown option '--fullscreen'"},
      {{"stage.tmx", "--nope"}, 2, "unknown option '--nope'"},
  };
  for (const auto& c : cases) {
    ProgramRun run;
    run.args = c.args;
    // A run that started the game would write this dump.
    run.script = "1 dump @DUMP\n1 quit\n";
    auto r = run.go();
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << ": " << r.errors;
    EXPECT_TRUE(r.dumps.empty()) << c.args[0] << " started the game";
    if (*c.error) {
      EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
      EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << "not one line: " << r.errors;
    } else {
      EXPECT_TRUE(r.errors.empty()) << r.errors;
    }
  }
}

}  // namespace
