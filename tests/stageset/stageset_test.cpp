// Every stage of the game can be cleared: scripts/ holds a game won on each by the automatic
// player (tools/autoplay), and the real program replays it to the same clear, at the stage's own
// place in the climb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"

using namespace OstrelTest;
namespace fs = std::filesystem;

namespace {

// The round's phase and step once a stage counts as cleared.
constexpr int PlayingPhase = 1;
constexpr int StageClearedStep = 4;
// World y of the first stage's field top, and the height of one stage.
constexpr int FirstStageWorldY = 96;
constexpr int StageHeight = 768;
// The climber is out of the top once the camera is this far past its centre.
constexpr int ClimberTopMargin = 23;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The names of "stage/_order.txt", in play order.
std::vector<std::string> stageOrder() {
  std::vector<std::string> names;
  std::istringstream in(readAll(fs::path(OSTREL_SOURCE_GAME_DIR) / "stage/_order.txt"));
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find(','));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (!line.empty() && line[0] != '*') names.push_back(line);
  }
  return names;
}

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

// A number member of a dump line (the first one of that name), NaN when absent.
double number(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = line.find(tag);
  return at == std::string::npos ? std::nan("") : std::stod(line.substr(at + tag.size()));
}

// The climber's member of a dump line, as an object's text.
std::string climberOf(const std::string& line) {
  const std::size_t at = line.find("\"climber\":{");
  return at == std::string::npos ? "" : line.substr(at, line.find('}', at) - at + 1);
}

class StageSet : public testing::TestWithParam<std::string> {};

TEST_P(StageSet, TheWonGameReplaysToTheSameClear) {
  const std::vector<std::string> order = stageOrder();
  const int index = int(std::find(order.begin(), order.end(), GetParam()) - order.begin());
  const fs::path scriptFile = fs::path(OSTREL_TEST_DIR) / "scripts" / (GetParam() + ".script");
  ASSERT_TRUE(fs::exists(scriptFile)) << "no won game for this stage: write one with ostrel-autoplay";
  GameRun run;
  run.script = readAll(scriptFile);
  const Expectation expect = expectationOf(run.script);
  ASSERT_TRUE(expect.condition == "targets" || expect.condition == "climber") << "no '# expect' line";
  run.args = {(fs::path(OSTREL_SOURCE_GAME_DIR) / "stage" / (GetParam() + ".tmx")).string()};

  const RunResult result = run.go();
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  ASSERT_EQ(result.dumps.size(), 1u) << "the run ended before its last frame";
  const std::string& dump = result.dumps[0];
  EXPECT_EQ(number(dump, "frame"), expect.frame);
  EXPECT_EQ(number(dump, "stageIndex"), index) << "played at another height than its place in the climb";
  EXPECT_EQ(number(dump, "phase"), PlayingPhase) << dump;
  EXPECT_EQ(number(dump, "step"), StageClearedStep) << "not cleared: " << dump;
  EXPECT_EQ(number(dump, "piecesLanded"), expect.pieces);

  const double targetsLeft = number(dump, "targetsLeft");
  const std::string climber = climberOf(dump);
  const double stageY = FirstStageWorldY - StageHeight * index;
  const bool climberOut = number(dump, "scrollY") > stageY + number(climber, "y") + ClimberTopMargin;
  if (expect.condition == "targets") {
    EXPECT_EQ(targetsLeft, 0) << dump;
  } else {
    EXPECT_GT(targetsLeft, 0) << "cleared by its targets, not by the climber";
    EXPECT_TRUE(climberOut) << climber;
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSet, testing::ValuesIn(stageOrder()), [](const auto& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

// A script left behind by a stage that was renamed or taken out proves nothing.
TEST(StageSetScripts, BelongToStagesOfTheClimb) {
  const std::vector<std::string> order = stageOrder();
  for (const auto& entry : fs::directory_iterator(fs::path(OSTREL_TEST_DIR) / "scripts")) {
    const std::string name = entry.path().stem().string();
    EXPECT_NE(std::find(order.begin(), order.end(), name), order.end()) << entry.path();
  }
}

}  // namespace
