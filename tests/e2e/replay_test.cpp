// Replays: each folder under replays/ holds a script, optionally the stage to start with
// (stage.txt, a path relative to the folder), and the state dumps the run must write
// (expected.jsonl). Set OSTREL_UPDATE_REPLAYS=1 to write the dumps of this build as the expected
// ones, then review the difference before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files.h"
#include "program_run.h"

using namespace OstrelTest;

namespace {

std::vector<std::string> replayNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(OSTREL_TEST_DIR) / "replays"))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Replay : public testing::TestWithParam<std::string> {};

TEST_P(Replay, WritesTheExpectedDumps) {
  const fs::path dir = fs::path(OSTREL_TEST_DIR) / "replays" / GetParam();
  ProgramRun run;
  run.script = readFile(dir / "script.txt");
  if (fs::exists(dir / "stage.txt")) {
    std::string stage = readFile(dir / "stage.txt");
    stage.erase(stage.find_last_not_of("\r\n") + 1);
    run.args = {fs::weakly_canonical(dir / stage).string()};
  }
  const auto result = run.go();
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  std::string got;
  for (const auto& line : result.dumps) got += line + "\n";

  const fs::path expectedFile = dir / "expected.jsonl";
  const char* update = std::getenv("OSTREL_UPDATE_REPLAYS");
  if (update && std::string(update) == "1") {
    std::ofstream(expectedFile, std::ios::binary) << got;
    GTEST_SKIP() << "wrote " << expectedFile;
  }
  ASSERT_TRUE(fs::exists(expectedFile)) << "no expected dumps: run with OSTREL_UPDATE_REPLAYS=1";
  const std::string expected = readFile(expectedFile);
  // Compared line by line so a failure names the frame that changed.
  std::istringstream want(expected), have(got);
  std::string w, h;
  int line = 0;
  while (true) {
    const bool moreWant = bool(std::getline(want, w));
    const bool moreHave = bool(std::getline(have, h));
    ++line;
    if (!moreWant && !moreHave) break;
    ASSERT_EQ(h, w) << "dump line " << line << " of " << GetParam();
  }
}

INSTANTIATE_TEST_SUITE_P(Replays, Replay, testing::ValuesIn(replayNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
