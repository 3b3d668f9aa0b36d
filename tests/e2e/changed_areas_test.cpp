// Frames drawn only where they changed since the last one look exactly like the same frames drawn
// whole (OSTREL_DRAW=whole): a piece that moves, turns and drops, a menu's cursor, a sliding pause
// list and the climber leave nothing behind and miss nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "picture.h"
#include "program_run.h"

using namespace OstrelTest;

namespace {

struct Case {
  const char* name;
  const char* stage;  // in stages/, or "" for a normal start with the title
  std::string script;
  std::vector<int> shots;  // frames to compare
};

std::string keys(const std::vector<std::pair<int, const char*>>& taps) {
  std::string s;
  for (const auto& [frame, key] : taps) s += tap(frame, key);
  return s;
}

TEST(ChangedAreas, FramesLookAsIfDrawnWhole) {
  const Case cases[] = {
      // The title's cursor moving down and back.
      {"title",
       "",
       "0 answer no\n" + keys({{40, "Down"}, {70, "Down"}, {100, "Up"}}),
       {39, 41, 71, 101, 120}},
      // A round: the piece steps, turns and drops while the climber walks.
      {"round",
       "meadow",
       keys({{30, "Z"}, {50, "Right"}, {56, "Right"}, {80, "Down"}, {120, "Left"}}),
       {31, 51, 57, 81, 121, 160, 200}},
      // The pause list sliding in over a nearly full field, and out again.
      {"pause", "pause_23", keys({{40, "Enter"}, {120, "Enter"}}), {45, 60, 110, 125, 140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<fs::path> folders;
    for (const char* draw : {"", "whole"}) {
      const fs::path shots =
          freshFolder(std::string("changed_areas_") + c.name + "_" + (*draw ? draw : "kept"));
      ProgramRun run;
      if (*c.stage)
        run.args = {(fs::path(OSTREL_TEST_DIR) / "stages" / (std::string(c.stage) + ".tmx")).string()};
      if (*draw) run.env = {std::string("OSTREL_DRAW=") + draw};
      run.script = c.script;
      int last = 0;
      for (int frame : c.shots) {
        run.script += std::to_string(frame) + " screenshot " +
                      (shots / (std::to_string(frame) + ".png")).string() + "\n";
        last = std::max(last, frame);
      }
      run.script += std::to_string(last + 1) + " quit\n";
      const RunResult r = run.go();
      ASSERT_EQ(r.exitCode, 0) << describe(r);
      folders.push_back(shots);
    }
    for (int frame : c.shots) {
      SCOPED_TRACE(frame);
      const std::string file = std::to_string(frame) + ".png";
      const Picture kept((folders[0] / file).string()), whole((folders[1] / file).string());
      ASSERT_EQ(kept.w * 10000 + kept.h, 1366 * 10000 + 768);
      ASSERT_EQ(whole.w * 10000 + whole.h, 1366 * 10000 + 768);
      EXPECT_EQ(differing(kept, whole, 0, 0, 1366, 768), 0) << folders[0] / file;
    }
  }
}

}  // namespace
