// Replays: each folder under replays/ holds a script, optionally the stage to start with
// (stage.txt, a path relative to the folder), the state dumps the run must write (expected.jsonl)
// and, for some, what the player sees on chosen frames (frame_N.png). Set OSTREL_UPDATE_REPLAYS=1
// to write the dumps and pictures of this build as the expected ones, then review the difference
// (look at the pictures) before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files.h"
#include "picture.h"
#include "program_run.h"

using namespace OstrelTest;

namespace {

// The frames whose pictures a replay compares: frame_N.png beside its script.
std::vector<int> shotFrames(const fs::path& dir) {
  std::vector<int> frames;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("frame_", 0) == 0 && entry.path().extension() == ".png")
      frames.push_back(std::stoi(name.substr(6)));
  }
  std::sort(frames.begin(), frames.end());
  return frames;
}

std::string shotName(int frame) {
  return "frame_" + std::to_string(frame) + ".png";
}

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
  const std::vector<int> frames = shotFrames(dir);
  const fs::path shots = freshFolder("replay_shots_" + GetParam());
  for (int frame : frames)
    run.script += "\n" + std::to_string(frame) + " screenshot " + (shots / shotName(frame)).string() + "\n";
  const auto result = run.go();
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  std::string got;
  for (const auto& line : result.dumps) got += line + "\n";

  const fs::path expectedFile = dir / "expected.jsonl";
  const char* update = std::getenv("OSTREL_UPDATE_REPLAYS");
  if (update && std::string(update) == "1") {
    std::ofstream(expectedFile, std::ios::binary) << got;
    for (int frame : frames)
      fs::copy_file(shots / shotName(frame), dir / shotName(frame), fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << expectedFile;
  }
  // The pictures: the software renderer draws the same pixels every run; blended edges may differ
  // by a step of rounding between library builds.
  for (int frame : frames) {
    SCOPED_TRACE(shotName(frame));
    const Picture want((dir / shotName(frame)).string());
    const Picture got((shots / shotName(frame)).string());
    ASSERT_EQ(got.w, 1366) << "no screenshot";
    ASSERT_EQ(want.w, got.w);
    ASSERT_EQ(want.h, got.h);
    EXPECT_LE(differing(want, got, 0, 0, got.w, got.h, 8), 100);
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
