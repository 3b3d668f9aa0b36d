// Recorded games: a game played on an uneven clock plays back frame for frame with --replay, and a
// damaged, foreign or missing recording is refused with a message.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/recording_file.h"
#include "game_fixture.h"

using namespace OstrelTest;

namespace {

constexpr int LastFrame = 4000;

// The dump lines without their frame numbers. Behind the opening story nothing draws the scenery,
// and the title's flying objects left there are not part of a recording: those fields are left out
// while the story runs.
std::vector<std::string> framesOf(const std::vector<std::string>& dumps, std::size_t from, std::size_t to) {
  static const std::regex frame(R"(^\{"frame":\d+,)");
  static const std::regex flying(R"("balloons":\d+,"clouds":\d+,"meteors":\d+,"vehicle":\d+)");
  std::vector<std::string> out;
  for (std::size_t i = from; i < to; ++i) {
    std::string line = std::regex_replace(dumps[i], frame, "{");
    if (Dump(dumps[i])["scene"].integer() == 1) line = std::regex_replace(line, flying, "");
    out.push_back(line);
  }
  return out;
}

std::string unevenClock() {
  // Frames held up by 1 to 23 ms more, in no steady rhythm, and a long stall now and then.
  std::string script;
  for (int f = 2; f < LastFrame; f += 1 + f % 5)
    script += std::to_string(f) + " clock +" + std::to_string(1 + (f * 7) % 23) + "\n";
  for (int f = 500; f < LastFrame; f += 900) script += std::to_string(f) + " clock +400\n";
  return script;
}

struct Played {
  const char* name;
  std::vector<std::string> stages;
  std::string before;  // a run that leaves a save to continue, or ""
  std::string game;    // the recorded run's keys
};

class RecordedGame : public testing::TestWithParam<Played> {};

TEST_P(RecordedGame, PlaysBackFrameForFrameOnAnEvenClock) {
  const Played& p = GetParam();
  const fs::path game = gameWith(std::string("recorded_") + p.name, p.stages);
  const fs::path home = freshFolder(std::string("recorded_home_") + p.name);
  if (!p.before.empty()) {
    ProgramRun setup;
    setup.gameDir = game;
    setup.env = {"XDG_DATA_HOME=" + home.string()};
    setup.script = p.before;
    ASSERT_EQ(setup.go().exitCode, 0);
  }
  const std::string script = "seed 5\n0 answer no\n" + p.game + unevenClock();
  ProgramRun recorded;
  recorded.gameDir = game;
  recorded.env = {"XDG_DATA_HOME=" + home.string()};
  recorded.script = script + dumpsUpTo(LastFrame);
  RunResult r = recorded.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;

  // The game: from the first frame after the title to the title again, or to the end of the run.
  std::size_t begin = 0, end = r.dumps.size();
  while (begin < end && Dump(r.dumps[begin])["scene"].integer() == 0) ++begin;
  for (std::size_t i = begin; i < r.dumps.size() && end == r.dumps.size(); ++i)
    if (Dump(r.dumps[i])["scene"].integer() == 0) end = i;
  ASSERT_LT(begin, end) << "no game was played";
  if (end < r.dumps.size()) {
    // The keys go on and would start another game: the same run again, ended on the title.
    recorded.script = script + dumpsUpTo(int(end) + 1);
    r = recorded.go();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.dumps.size(), end + 1);
  }
  const std::vector<std::string> played = framesOf(r.dumps, begin, end);
  const fs::path file = home / "ostrel" / Ostrel::LastGameFile;
  ASSERT_TRUE(fs::exists(file));
  EXPECT_TRUE(fs::exists(home / "ostrel" / Ostrel::BestGameFile));

  const fs::path elsewhere = freshFolder(std::string("replay_home_") + p.name);
  ProgramRun replay;
  replay.gameDir = game;
  replay.env = {"XDG_DATA_HOME=" + elsewhere.string()};
  replay.args = {"--replay", file.string()};
  replay.script = dumpsUpTo(LastFrame + 100);
  const RunResult back = replay.go();
  ASSERT_EQ(back.exitCode, 0) << back.errors;
  const std::vector<std::string> watched = framesOf(back.dumps, 0, back.dumps.size());
  ASSERT_EQ(watched.size(), played.size()) << back.errors;
  for (std::size_t i = 0; i < played.size(); ++i)
    ASSERT_EQ(watched[i], played[i]) << "frame " << i + 1 << " of the game";
  EXPECT_EQ(back.errors.find("out of step"), std::string::npos) << back.errors;

  // Nothing is saved while watching.
  EXPECT_FALSE(fs::exists(elsewhere / "ostrel" / "save1"));
  EXPECT_FALSE(fs::exists(elsewhere / "ostrel" / "save2"));
  EXPECT_FALSE(fs::exists(elsewhere / "ostrel" / Ostrel::LastGameFile));

  // The file names the game's final score.
  Ostrel::Recording kept;
  std::string error;
  ASSERT_TRUE(Ostrel::readRecording(readFile(file), kept, error)) << error;
  EXPECT_EQ(kept.finalScore, Dump(r.dumps[end - 1])["points"].integer());
}

std::string taps(int from, int to, int every, const char* key) {
  std::string script;
  for (int f = from; f < to; f += every) script += tap(f, key);
  return script;
}

INSTANTIATE_TEST_SUITE_P(
    Games, RecordedGame,
    testing::Values(
        // NEW GAME, the opening story, then play to the game over with Down held, turns, and the
        // piece held left and right long enough to auto-repeat.
        Played{"new_game_to_game_over",
               {"scoring_top_out"},
               "",
               "1 press Down\n" + taps(60, LastFrame, 40, "Z") +
                   "700 press Left\n790 release Left\n1300 press Right\n1420 release Right\n"},
        // CONTINUE on the second stage, then Escape and Yes while playing.
        Played{"continue_then_quit",
               {"climb_out", "scoring_top_out"},
               "0 answer no\n" + tap(60, "Z") + tap(150, "Enter") + "1001 press Escape\n1001 answer yes\n",
               tap(60, "Z") + taps(200, 900, 30, "Z") + "400 press Left\n470 release Left\n" +
                   "900 press Escape\n900 answer yes\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Unplayable {
  const char* name;
  std::string content;  // "" keeps the file away altogether
  const char* why;
};

class UnplayableRecording : public testing::TestWithParam<Unplayable> {};

TEST_P(UnplayableRecording, IsRefusedWithAMessage) {
  const fs::path folder = freshFolder(std::string("unplayable_") + GetParam().name);
  const fs::path file = folder / "game.replay";
  if (!GetParam().content.empty()) writeFile(file, GetParam().content);
  ProgramRun run;
  run.args = {"--replay", file.string()};
  run.script = "5 quit\n";
  const RunResult r = run.go();
  EXPECT_EQ(r.exitCode, 1) << describe(r);
  EXPECT_NE(r.errors.find("The recorded game cannot be played: "), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(GetParam().why), std::string::npos) << r.errors;
  EXPECT_EQ(sanitizerReport(r.errors), "");
}

std::string aRecording() {
  Ostrel::Recording r;
  r.version = "0";
  r.start.scene = 2;
  r.readings = std::string("\x08\x01\x01", 3);
  return Ostrel::writeRecording(r);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableRecording,
    testing::Values(Unplayable{"Missing", "", "cannot open"},
                    Unplayable{"AScript", "seed 5\n0 answer no\n", "not a recorded game"},
                    Unplayable{"CutShort", aRecording().substr(0, 60), "damaged or cut short"},
                    Unplayable{"Damaged", aRecording().replace(40, 1, "\x7f"), "damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordedGameElsewhere, AnotherStageSetAsksBeforePlaying) {
  const fs::path home = freshFolder("other_set_home");
  ProgramRun recorded;
  recorded.gameDir = gameWith("other_set_a", {"scoring_top_out"});
  recorded.env = {"XDG_DATA_HOME=" + home.string()};
  recorded.script = "0 answer no\n" + tap(60, "Z") + "300 press Escape\n300 answer yes\n";
  ASSERT_EQ(recorded.go().exitCode, 0);
  const fs::path file = home / "ostrel" / Ostrel::LastGameFile;
  ASSERT_TRUE(fs::exists(file));

  for (const bool watch : {false, true}) {
    ProgramRun replay;
    replay.gameDir = gameWith("other_set_b", {"climb_out", "scoring_top_out"});
    replay.args = {"--replay", file.string()};
    replay.script = std::string("0 answer ") + (watch ? "yes" : "no") + "\n10 dump @DUMP\n10 quit\n";
    const RunResult r = replay.go();
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("another version or other stages"), std::string::npos) << r.errors;
    EXPECT_EQ(r.dumps.size(), watch ? 1u : 0u)
        << (watch ? "played when asked to" : "not played when declined");
  }
}

}  // namespace
