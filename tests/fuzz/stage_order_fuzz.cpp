// Fuzz target: the stage order list, read through the record reader, and the stage file paths
// made from its names.
#include "fuzz_input.h"
#include "stages/stage_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path = OstrelFuzz::asFile(data, size, "_order.txt");
  Ostrel::Stage stage;
  try {
    stage.StageOrder = Ostrel::readStageOrder(path.c_str());
  } catch (const Ostrel::exceptf&) {
    return 0;
  }
  for (const std::string& name : stage.StageOrder) OstrelFuzz::require(name.empty() || name.front() != '*');
  const int count = int(stage.StageOrder.size());
  for (int number : {-1, 0, count - 1, count, count + 100}) {
    try {
      const std::string file = Ostrel::stageFilePath(stage, number, "");
      OstrelFuzz::require(count > 0 && file.rfind("stage/", 0) == 0);
    } catch (const Ostrel::exceptf&) {
      OstrelFuzz::require(count == 0);
    }
  }
  return 0;
}
