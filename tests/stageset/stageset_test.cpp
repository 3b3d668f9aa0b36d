// Every stage of the game can be cleared: scripts/ holds a game won on each by the automatic
// player (tools/autoplay), and the real program replays it to the same clear, at the stage's own
// place in the climb.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dump.h"
#include "files.h"
#include "program_run.h"

using namespace OstrelTest;

namespace {

// The round's phase and step once a stage counts as cleared.
constexpr int PlayingPhase = 1;
constexpr int StageClearedStep = 4;
// World y of the first stage's field top, and the height of one stage.
constexpr int FirstStageWorldY = 96;
constexpr int StageHeight = 768;
// The climber is out of the top once the camera is this far past its centre.
constexpr int ClimberTopMargin = 23;

// What the script's "# expect" line says the replay reaches.
struct Expectation {
  std::string condition;  // "targets" or "climber"
  int pieces = -1;
  int frame = -1;
};

Expectation expectationOf(const std::string& script) {
  Expectation e;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# expect ", 0) != 0) continue;
    std::istringstream words(line.substr(9));
    for (std::string w; words >> w;) {
      const std::string key = w.substr(0, w.find('=')), value = w.substr(w.find('=') + 1);
      if (key == "condition") e.condition = value;
      if (key == "pieces") e.pieces = std::stoi(value);
      if (key == "frame") e.frame = std::stoi(value);
    }
  }
  return e;
}

class StageSet : public testing::TestWithParam<std::string> {};

TEST_P(StageSet, TheWonGameReplaysToTheSameClear) {
  const std::vector<std::string> order = shippedStageOrder();
  const int index = int(std::find(order.begin(), order.end(), GetParam()) - order.begin());
  const fs::path scriptFile = fs::path(OSTREL_TEST_DIR) / "scripts" / (GetParam() + ".script");
  ASSERT_TRUE(fs::exists(scriptFile)) << "no won game for this stage: write one with ostrel-autoplay";
  ProgramRun run;
  run.script = readFile(scriptFile);
  const Expectation expect = expectationOf(run.script);
  ASSERT_TRUE(expect.condition == "targets" || expect.condition == "climber") << "no '# expect' line";
  run.args = {(shippedGame() / "stage" / (GetParam() + ".tmx")).string()};

  const RunResult result = run.go();
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  ASSERT_EQ(result.dumps.size(), 1u) << "the run ended before its last frame";
  const std::string& line = result.dumps[0];
  const Dump dump(line);
  EXPECT_EQ(dump["frame"].number(), expect.frame);
  EXPECT_EQ(dump["stageIndex"].number(), index) << "played at another height than its place in the climb";
  EXPECT_EQ(dump["phase"].number(), PlayingPhase) << line;
  EXPECT_EQ(dump["step"].number(), StageClearedStep) << "not cleared: " << line;
  EXPECT_EQ(dump["piecesLanded"].number(), expect.pieces);

  const double targetsLeft = dump["targetsLeft"].number();
  const Dump& climber = dump["climber"];
  const double stageY = FirstStageWorldY - StageHeight * index;
  const bool climberOut = dump["scrollY"].number() > stageY + climber["y"].number() + ClimberTopMargin;
  if (expect.condition == "targets") {
    EXPECT_EQ(targetsLeft, 0) << line;
  } else {
    EXPECT_GT(targetsLeft, 0) << "cleared by its targets, not by the climber";
    EXPECT_TRUE(climberOut) << climber.json();
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSet, testing::ValuesIn(shippedStageOrder()), [](const auto& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

// A script left behind by a stage that was renamed or taken out proves nothing.
TEST(StageSetScripts, BelongToStagesOfTheClimb) {
  const std::vector<std::string> order = shippedStageOrder();
  for (const auto& entry : fs::directory_iterator(fs::path(OSTREL_TEST_DIR) / "scripts")) {
    const std::string name = entry.path().stem().string();
    EXPECT_NE(std::find(order.begin(), order.end(), name), order.end()) << entry.path();
  }
}

}  // namespace
