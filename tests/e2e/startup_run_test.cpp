// The real program under scripts: start-up failures, the exit question, screenshots, dumps.
#include <gtest/gtest.h>

#include <filesystem>

#include "files.h"
#include "picture.h"
#include "program_run.h"

using namespace OstrelTest;

namespace {

// A game folder holding only what a test gives it.
fs::path partialGame(const std::string& name, bool withTexts) {
  // Without texts the folder stays empty, so start-up fails at its first file.
  auto dir = freshFolder(name);
  if (withTexts) {
    fs::create_directories(dir / "text");
    fs::copy_file(shippedGame() / "text/en.txt", dir / "text/en.txt");
  }
  return dir;
}

// Each case must fail and name the first file it lacks; once the texts are present, that file is
// the picture sheet.
TEST(StartupRun, MissingFilesShowTheirMessageAndFail) {
  struct Case {
    const char* name;
    bool withTexts;
    const char* message;
  } cases[] = {
      {"no_texts", false, "FileOpenErr : text/en.txt"},
      {"no_sheet", true, "FileOpenErr : data/gph/graph.png"},
  };
  for (const auto& c : cases) {
    ProgramRun run;
    run.gameDir = partialGame(c.name, c.withTexts);
    run.script = "0 answer no\n5 quit\n";
    auto r = run.go();
    EXPECT_NE(r.exitCode, 0) << c.name;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.name << ": " << r.errors;
  }
}

TEST(StartupRun, EscapeAsksInANormalStartAndYesQuitsCleanly) {
  ProgramRun run;
  // The first Escape, answered no, keeps the run going; the second, answered yes, ends it, so the
  // dump at frame 100 is never written.
  run.script =
      "0 answer no\n"  // windowed
      "3 press Escape\n"
      "3 answer no\n"  // keep playing
      "4 release Escape\n"
      "6 dump @DUMP\n"
      "8 press Escape\n"
      "8 answer yes\n"
      "8 dump @DUMP\n"
      "100 dump @DUMP\n"
      "100 quit\n";
  auto r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 2u) << "the run went on after Yes";
  EXPECT_NE(r.dumps[0].find("\"frame\":6"), std::string::npos) << r.dumps[0];
  EXPECT_NE(r.dumps[0].find("\"scene\":0"), std::string::npos) << r.dumps[0];
  EXPECT_NE(r.dumps[0].find("\"musicOn\":true"), std::string::npos) << r.dumps[0];
  // The question's text reaches standard error each time it is asked.
  const std::string question = shippedText("en", "CONFIRM_EXIT");
  ASSERT_FALSE(question.empty());
  std::size_t asked = 0;
  // Moving one past each match counts every time the question appears.
  for (auto i = r.errors.find(question); i != std::string::npos; i = r.errors.find(question, i + 1)) ++asked;
  EXPECT_EQ(asked, 2u) << r.errors;
}

TEST(StartupRun, ScreenshotOfTheFirstFrameIsTheWholePicture) {
  auto dir = freshFolder("shot");
  ProgramRun run;
  // The picture goes to a fresh folder, so a stale file from an earlier run cannot pass the size
  // check.
  run.script = "0 answer no\n1 screenshot " + (dir / "frame1.png").string() + "\n2 quit\n";
  auto r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  const Picture shot((dir / "frame1.png").string());
  EXPECT_EQ(std::make_pair(shot.w, shot.h), std::make_pair(1366, 768));
}

TEST(StartupRun, AMalformedScriptStopsTheRunNamingTheLine) {
  ProgramRun run;
  // The error must name the second script line, the one holding the bad command.
  run.script = "0 answer no\n5 jump high\n";
  auto r = run.go();
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.errors.find(":2"), std::string::npos) << r.errors;
}

}  // namespace

namespace {

TEST(StartupRun, AJapaneseDesktopGetsTheJapaneseTexts) {
  const std::string question = shippedText("ja", "CONFIRM_FULLSCREEN");
  ASSERT_FALSE(question.empty());
  ProgramRun run;
  // This setting follows the default LANG, so it wins; the expected text is read from the
  // converted Japanese file.
  run.env = {"LANG=ja_JP.UTF-8"};
  run.script = "0 answer no\n3 quit\n";
  auto r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_NE(r.errors.find(question), std::string::npos) << r.errors;
}

}  // namespace
