// Fuzz target: the save files. The bytes are the content of "save1", read for order lists of a
// few lengths, and the content of "save2", read from the save folder.
#include <unistd.h>

#include <climits>

#include "core/save_files.h"
#include "fuzz_input.h"

namespace {

int32_t littleEndian(const uint8_t* b) {
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The test double keeps save files in the working folder.
  if (::chdir(OstrelFuzz::scratchFolder().c_str()) != 0) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (int32_t stages : {1, 3, INT32_MAX}) {
    const auto progress = Ostrel::readProgress(bytes, stages);
    if (!progress) continue;
    // Only a whole file is used, exactly as written, and never a value the game cannot have saved.
    OstrelFuzz::require(size >= Ostrel::ProgressBytes);
    OstrelFuzz::require(progress->stage == littleEndian(data) && progress->pieces == littleEndian(data + 4) &&
                        progress->lives == littleEndian(data + 8) &&
                        progress->points == littleEndian(data + 12));
    OstrelFuzz::require(progress->stage >= 0 && progress->stage < stages && progress->pieces >= 0 &&
                        progress->points >= 0);
  }

  OstrelFuzz::asFile(data, size, Ostrel::HighScoreFile);
  const int32_t highScore = Ostrel::readHighScore();
  OstrelFuzz::require(highScore == (size >= 4 ? littleEndian(data) : 0));
  return 0;
}
