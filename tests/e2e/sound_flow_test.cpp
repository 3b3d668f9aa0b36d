// Music and sounds through whole games: the stage track, the miss jingle that replaces it and
// fades as the stage reopens, the pause's volume, and the music switch that silences music only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"

using namespace OstrelTest;

namespace {

// A new game on the stage that tops out on its seventh piece, dumped every frame.
RunResult playTopOut(const std::string& name, const std::string& titleKeys, int frames) {
  ProgramRun run;
  run.gameDir = gameWith(name, {"scoring_top_out"});
  // The opening story is skipped.
  std::string script = "seed 5\n0 answer no\n" + titleKeys + tap(150, "Enter") + "200 press Down\n";
  for (int f = 1; f <= frames; ++f) script += std::to_string(f) + " dump @DUMP\n";
  run.script = script + std::to_string(frames) + " quit\n";
  return run.go();
}

TEST(SoundFlow, ATopOutSwapsTheTrackForTheJingleWhichFadesAsTheStageReopens) {
  const RunResult r = playTopOut("jingle", tap(60, "Z"), 1200);
  ASSERT_EQ(r.dumps.size(), 1200u) << r.errors;
  int trackStart = -1, topOut = -1, reopened = -1, trackAgain = -1;
  std::vector<long> jingleVolumes;
  for (std::size_t i = 1; i < r.dumps.size(); ++i) {
    const Dump d(r.dumps[i]);
    const std::string_view played = d["played"].json();
    if (trackStart < 0 && d["music"].json().find("data/bgm/sky1.ogg") != std::string::npos)
      trackStart = int(i);
    if (topOut < 0 && played.find("data/bgm/miss.ogg") != std::string::npos) topOut = int(i);
    if (topOut > 0 && d["phase"].integer() == 4) {
      if (reopened < 0) reopened = int(i);
      jingleVolumes.push_back(d["missJingleVolume"].integer());
    }
    if (reopened > 0 && trackAgain < 0 && d["music"].json().find("sky1.ogg") != std::string::npos) {
      trackAgain = int(i);
    }
  }
  ASSERT_GT(trackStart, 0) << "the stage's track never started";
  ASSERT_GT(topOut, trackStart) << "no jingle at the top-out";
  const Dump jingle(r.dumps[size_t(topOut)]);
  EXPECT_EQ(jingle["step"].integer(), 6);
  EXPECT_EQ(jingle["music"].json(), "null");
  EXPECT_EQ(jingle["missJingleVolume"].integer(), 255);
  ASSERT_GT(reopened, topOut);
  ASSERT_GE(jingleVolumes.size(), 10u);
  // The shutter opens slowly at first: the jingle's volume falls from 255 while it plays.
  EXPECT_EQ(jingleVolumes.front(), 255);
  EXPECT_LT(jingleVolumes.back(), 200);
  for (std::size_t i = 1; i < jingleVolumes.size(); ++i) EXPECT_LE(jingleVolumes[i], jingleVolumes[i - 1]);
  ASSERT_GT(trackAgain, reopened) << "the track did not start again after the miss";
  EXPECT_EQ(Dump(r.dumps[size_t(trackAgain)])["music"]["volume"].integer(), 255);
}

TEST(SoundFlow, WithTheMusicSwitchedOffNoTrackOrJingleStartsButEffectsDo) {
  // BGM: OFF, then back up to NEW GAME.
  const std::string keys =
      tap(40, "Down") + tap(44, "Down") + tap(48, "Z") + tap(52, "Up") + tap(56, "Up") + tap(60, "Z");
  const RunResult r = playTopOut("music_off", keys, 1200);
  ASSERT_EQ(r.dumps.size(), 1200u) << r.errors;
  bool toppedOut = false, effects = false;
  for (const std::string& line : r.dumps) {
    const Dump d(line);
    EXPECT_EQ(d["music"].json(), "null");
    const std::string_view played = d["played"].json();
    EXPECT_EQ(played.find("data/bgm/"), std::string::npos) << played;
    if (played.find("data/se/") != std::string::npos) effects = true;
    if (d["step"].integer() == 6 && d["phase"].integer() == 1) toppedOut = true;
  }
  EXPECT_TRUE(toppedOut);
  EXPECT_TRUE(effects);
}

TEST(SoundFlow, PauseFreezesTheRoundHalvesTheMusicAndWaitsForTheListToArrive) {
  ProgramRun run;
  run.gameDir = gameWith("pause", {"scoring_top_out"});
  // The opening story skipped; paused at 540; a press during the slide at 560 is ignored; the
  // press at 620 resumes.
  std::string script = "seed 5\n0 answer no\n" + tap(60, "Z") + tap(150, "Enter") + tap(540, "Enter") +
                       tap(560, "Enter") + tap(620, "Enter");
  for (int f : {538, 541, 559, 562, 590, 591, 619, 623, 630}) script += std::to_string(f) + " dump @DUMP\n";
  run.script = script + "630 quit\n";
  const RunResult r = run.go();
  ASSERT_EQ(r.dumps.size(), 9u) << r.errors;
  const std::vector<Dump> at(r.dumps.begin(), r.dumps.end());
  ASSERT_EQ(at[0]["phase"].integer(), 1) << "not playing yet when the pause is pressed";
  EXPECT_EQ(at[0]["music"]["volume"].integer(), 255);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(at[i]["pause"]["paused"].boolean()) << at[i]["pause"].json();
    EXPECT_EQ(at[i]["music"]["volume"].integer(), 128);
    // Nothing moves while paused: the piece, the climber and the timers keep their values.
    EXPECT_EQ(at[i]["piece"].json(), at[1]["piece"].json());
    EXPECT_EQ(at[i]["climber"].json(), at[1]["climber"].json());
  }
  // The list slides in and stops at its place on the 52nd paused frame.
  EXPECT_GT(at[5]["pause"]["slide"].integer(), 0);
  EXPECT_EQ(at[6]["pause"]["slide"].integer(), 0);
  EXPECT_EQ(at[8]["pause"]["paused"].json(), "false");
  EXPECT_EQ(at[8]["music"]["volume"].integer(), 255);
  EXPECT_NE(at[8]["climber"].json(), at[1]["climber"].json());
}

}  // namespace
