// What the scripted runs of whole games share: the program runner, the dump reader, and game
// folders holding stages of stages/.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dump.h"
#include "files.h"
#include "program_run.h"

namespace OstrelTest {

// A game folder with the shipped pictures, sounds and texts and these stages of stages/ in order.
inline fs::path gameWith(const std::string& name, const std::vector<std::string>& stages) {
  std::vector<fs::path> files;
  for (const std::string& stage : stages)
    files.push_back(fs::path(OSTREL_TEST_DIR) / "stages" / (stage + ".tmx"));
  return gameFolder(name, files);
}

}  // namespace OstrelTest
