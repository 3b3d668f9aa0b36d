// The real program under scripts: its two questions in the window in English and Japanese, and
// the command line as the shell gave it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "dump.h"
#include "files.h"
#include "harness.h"
#include "program_run.h"

using namespace PlatformTest;
using OstrelTest::Dump;
using OstrelTest::ProgramRun;
using OstrelTest::RunResult;
using OstrelTest::shippedText;

namespace {

// Colour of the chosen answer's button.
constexpr uint32_t PaleYellow = 0xFFFF80;

// Bright letters of the panel's message: the white pixels above the chosen answer's button (the
// picture around the panel is darkened, the caption is not white).
int messagePixels(const Picture& p) {
  // Starts at the picture's height, so without any pale yellow every row is counted.
  int top = p.h;
  for (int y = 0; y < p.h && top == p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (p.at(x, y) == PaleYellow) {
        // The break leaves only the row's loop; the outer loop's top == p.h test ends the search
        // at the first pale yellow row.
        top = y;
        break;
      }
  int n = 0;
  for (int y = 0; y < top; ++y)
    for (int x = 0; x < p.w; ++x) n += p.red(x, y) > 200 && p.green(x, y) > 200 && p.blue(x, y) > 200;
  return n;
}

// True only if the dump has an open question with this text and this answer selected.
bool hasQuestion(const std::string& dump, const std::string& text, const char* selected) {
  const Dump state(dump);
  return state["question"]["text"].text() == text && state["question"]["selected"].text() == selected;
}

// "0 answer no" settles the first question, and each "answer keys" hands the next one to the
// scripted keys. Escape at 10 opens the exit question, with Yes selected when dumped at 14. N at
// 16 closes it with No. Escape at 30 opens it again, and Enter at 34 takes Yes, which ends the
// run.
TEST(QuestionRun, TheExitQuestionIsAskedInTheWindowAndAnsweredNoThenYes) {
  TempDir shots;
  ProgramRun run;
  run.script =
      "0 answer no\n"
      "10 press Escape\n"
      "10 answer keys\n"
      "11 release Escape\n"
      "14 screenshot " +
      shots / "open.png" +
      "\n"
      "14 dump @DUMP\n"
      "16 press N\n"
      "17 release N\n"
      "20 dump @DUMP\n"
      "30 press Escape\n"
      "30 answer keys\n"
      "31 release Escape\n"
      "34 press Enter\n"  // Yes is chosen at first
      "100 dump @DUMP\n"
      "100 quit\n";
  const RunResult r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  const std::string question = shippedText("en", "CONFIRM_EXIT");
  ASSERT_FALSE(question.empty());
  // Asserted first, so that dumps[1] below is never read past the end.
  ASSERT_EQ(r.dumps.size(), 2u) << "Yes ends the run before frame 100";
  EXPECT_TRUE(hasQuestion(r.dumps[0], question, "yes")) << r.dumps[0];
  EXPECT_EQ(Dump(r.dumps[0])["scene"].integer(), 0) << r.dumps[0];
  EXPECT_FALSE(Dump(r.dumps[1]).has("question")) << "No closed it: " << r.dumps[1];
  EXPECT_EQ(Dump(r.dumps[1])["scene"].integer(), 0) << r.dumps[1];
  // The width check guards the pixel scan against a picture of an unexpected size.
  const Picture open(shots / "open.png");
  ASSERT_EQ(open.w, 1366);
  EXPECT_GT(messagePixels(open), 100);
}

// Right then Z picks No for the full-screen question, so the game stays windowed. The exit
// question is then answered by the input word 0x20, the pad's B button.
TEST(QuestionRun, BothQuestionsReadInJapanese) {
  TempDir shots;
  ProgramRun run;
  run.env = {"LANG=ja_JP.UTF-8"};
  run.script =
      "0 answer keys\n"
      "2 screenshot " +
      shots / "fullscreen.png" +
      "\n"
      "3 press Right\n"
      "4 press Z\n"  // No: windowed
      "5 release Right Z\n"
      "20 press Escape\n"
      "20 answer keys\n"
      "21 release Escape\n"
      "24 screenshot " +
      shots / "exit.png" +
      "\n"
      "24 dump @DUMP\n"
      "26 input 0x20\n"  // joypad B: No
      "27 input 0\n"
      "30 dump @DUMP\n"
      "30 quit\n";
  const RunResult r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  const std::string question = shippedText("ja", "CONFIRM_EXIT");
  ASSERT_FALSE(question.empty());
  // Two dumps mean the exit question was asked at 24 and closed by 30.
  ASSERT_EQ(r.dumps.size(), 2u) << r.errors;
  EXPECT_TRUE(hasQuestion(r.dumps[0], question, "yes")) << r.dumps[0];
  EXPECT_FALSE(Dump(r.dumps[1]).has("question")) << r.dumps[1];
  // Both shots must show the message's bright letters, one for each question.
  for (const char* name : {"fullscreen.png", "exit.png"}) {
    const Picture shot(shots / name);
    ASSERT_EQ(shot.w, 1366) << name;
    EXPECT_GT(messagePixels(shot), 100) << name << ": the Japanese message shows";
  }
}

// Each argument reaches the game whole. "a b/c.tmx" opens the copied stage as one path and gives
// scene 2. An empty argument neither loads a stage nor asks about full screen. No arguments at all
// ask the full-screen question, whose text shows up on the error stream.
TEST(QuestionRun, TheCommandLineKeepsWhatTheShellGave) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    bool asksFullScreen;
    int scene;
  } cases[] = {
      {"quoted path followed by a word", {"a b/c.tmx", "extra"}, false, 2},
      {"empty argument", {""}, false, 0},
      {"nothing", {}, true, 0},
  };
  const std::string asked = shippedText("en", "CONFIRM_FULLSCREEN");
  ASSERT_FALSE(asked.empty());
  for (const auto& c : cases) {
    ProgramRun run;
    run.args = c.args;
    // A fresh folder per case, so each run finds only its own copy of the stage.
    run.folder = OstrelTest::freshFolder(c.name);
    // Any shipped stage will do: the first of the climb.
    fs::create_directories(run.folder / "a b");
    fs::copy_file(SourceGameDir / "stage" / (OstrelTest::shippedStageOrder().at(0) + ".tmx"),
                  run.folder / "a b/c.tmx");
    // "0 answer no" answers the full-screen question in the case that asks it.
    run.script = "0 answer no\n5 dump @DUMP\n5 quit\n";
    const RunResult r = run.go();
    EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.errors;
    // No open error: the path with a space was not split.
    EXPECT_EQ(r.errors.find("FileOpenErr"), std::string::npos) << c.name << ": " << r.errors;
    EXPECT_EQ(r.errors.find(asked) != std::string::npos, c.asksFullScreen) << c.name;
    ASSERT_EQ(r.dumps.size(), 1u) << c.name;
    // Only the dump's first 80 characters go into the message.
    EXPECT_EQ(Dump(r.dumps[0])["scene"].integer(), c.scene) << c.name << ": " << r.dumps[0].substr(0, 80);
  }
}

}  // namespace
