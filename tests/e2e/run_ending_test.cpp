// How a run ends when it is not played to its end: SIGTERM and SIGINT at a question and in the
// game, a start without any display, and starts that fail before the game runs.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "files.h"
#include "program_run.h"

using namespace OstrelTest;

namespace {

using Clock = std::chrono::steady_clock;

// The shell's status of a run ended by a signal it caught.
constexpr int ExitBySignal = 128;
// What "promptly" means for a run told to end: it has its saves to write and little else.
constexpr double PromptSeconds = 2.0;

struct SignalledRun {
  RunResult result;
  bool sent = false;
  double secondsAfterSignal = 0;
};

// Starts `run`, waits until its standard error holds `cue` (and a little more), sends `signal`.
SignalledRun signalWhen(ProgramRun run, const std::string& cue, int signal) {
  run.folder = freshFolder("signal" + std::to_string(signal) + "_" + std::to_string(cue.size()));
  run.timeLimit = std::chrono::seconds(30);
  SignalledRun out;
  std::optional<Clock::time_point> sentAt, cueSeenAt;
  run.whileRunning = [&](pid_t pid) {
    const auto now = Clock::now();
    if (!cueSeenAt && readFile(run.folder / "stderr.txt").find(cue) != std::string::npos) cueSeenAt = now;
    // Half a second after the cue the run is well inside what the cue announced.
    if (cueSeenAt && !sentAt && now - *cueSeenAt > std::chrono::milliseconds(500)) {
      ::kill(pid, signal);
      sentAt = now;
    }
    return true;
  };
  out.result = run.go();
  out.sent = sentAt.has_value();
  if (sentAt) out.secondsAfterSignal = std::chrono::duration<double>(Clock::now() - *sentAt).count();
  return out;
}

TEST(RunEnding, SignalsEndAnOpenQuestionAndTheGamePromptly) {
  const std::string fullScreen = shippedText("en", "CONFIRM_FULLSCREEN");
  const std::string exitQuestion = shippedText("en", "CONFIRM_EXIT");
  ASSERT_FALSE(fullScreen.empty());
  ASSERT_FALSE(exitQuestion.empty());
  struct Case {
    const char* what;
    std::string script, cue;
    int signal;
  } cases[] = {
      // The start-up question left open in the window, as a player who walked away leaves it.
      {"full-screen question, SIGTERM", "0 answer keys\n", fullScreen, SIGTERM},
      {"full-screen question, SIGINT", "0 answer keys\n", fullScreen, SIGINT},
      // The exit question over the title.
      {"exit question, SIGTERM", "0 answer no\n30 press Escape\n30 answer keys\n", exitQuestion, SIGTERM},
      // The title running, no question open: the script never ends the run.
      {"title, SIGTERM", "0 answer no\n", fullScreen, SIGTERM},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.script = c.script;
    const SignalledRun r = signalWhen(run, c.cue, c.signal);
    ASSERT_TRUE(r.sent) << c.what << ": the cue never came; " << describe(r.result);
    EXPECT_FALSE(r.result.killed) << c.what << ": " << describe(r.result);
    EXPECT_EQ(r.result.exitCode, ExitBySignal + c.signal) << c.what << ": " << describe(r.result);
    EXPECT_LT(r.secondsAfterSignal, PromptSeconds) << c.what;
  }
}

TEST(RunEnding, WithoutADisplayItSaysSoInOneLineAndFails) {
  ProgramRun run;
  run.script = "";
  // No script (an empty name is none), no video driver named, nowhere to show a window.
  run.env = {
      "OSTREL_SCRIPT=", "SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=/nonexistent"};
  run.timeLimit = std::chrono::seconds(20);
  const RunResult r = run.go();
  ASSERT_FALSE(r.killed) << "it ran on without a display: " << describe(r);
  EXPECT_NE(r.exitCode, 0) << describe(r);
  EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
  EXPECT_NE(r.errors.find("no display"), std::string::npos) << r.errors;
  EXPECT_EQ(r.errors.find(shippedText("en", "CONFIRM_FULLSCREEN")), std::string::npos)
      << "asked a question no one can see: " << r.errors;
}

TEST(RunEnding, AStartThatFailsLeavesNoSaveFolder) {
  // Without its stage order list the game stops while it sets the round up, after the high score
  // was looked for; without its sprite sheet, earlier. (The game folder's own copy of the list is
  // removed, never the shipped one it links to.)
  const fs::path noOrder = gameFolder("no_order", {fs::path(OSTREL_TEST_DIR) / "stages/meadow.tmx"});
  ASSERT_FALSE(fs::is_symlink(noOrder / "stage"));
  fs::remove(noOrder / "stage/_order.txt");
  const fs::path noSheet = gameFolder("no_sheet", {}, "graph.png");
  for (const fs::path& game : {noOrder, noSheet}) {
    ProgramRun run;
    run.gameDir = game;
    run.folder = freshFolder("failed_start_" + game.filename().string());
    run.script = "0 answer no\n10 quit\n";
    const RunResult r = run.go();
    EXPECT_NE(r.exitCode, 0) << game << ": " << describe(r);
    EXPECT_FALSE(fs::exists(run.folder / "data-home/ostrel")) << game << ": the save folder was made";
  }
}

}  // namespace
