// A stage file on the command line: played at once, quit with Escape, refused with its message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
