// Fuzz target: a recorded game's file, read as --replay reads it, and its packed readings unpacked
// frame by frame; the bytes are also unpacked as readings on their own, which the file's checksum
// would otherwise keep the fuzzer from reaching.
#include "core/recording_file.h"
#include "fuzz_input.h"
#include "platform/harness/readings.h"

namespace Harness = Ostrel::Platform::Harness;

namespace {
// Enough frames to walk every group of a small input; a count of billions is checked, not played.
constexpr uint64_t FramesPlayed = 100000;

void play(std::string_view packed) {
  Harness::ReadingsPlayer player;
  std::string error;
  if (!player.open(packed, error)) {
    OstrelFuzz::require(!error.empty());
    return;
  }
  std::vector<Harness::Reading> frame;
  uint64_t played = 0;
  while (played < FramesPlayed && player.nextFrame(frame)) ++played;
  OstrelFuzz::require(played == std::min(player.frames(), FramesPlayed));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Ostrel::Recording recording;
  std::string error;
  if (Ostrel::readRecording(bytes, recording, error)) {
    // What reads back is written back to the same bytes.
    OstrelFuzz::require(Ostrel::writeRecording(recording) == bytes);
    play(recording.readings);
  } else {
    OstrelFuzz::require(!error.empty());
  }
  play(bytes);
  return 0;
}
