// Fuzz target: the script of a scripted run, parsed and started (the start applies the keys,
// input words and answers of frames 0 and 1; nothing is drawn and no file is written).
#include <algorithm>

#include "fuzz_input.h"
#include "platform/harness/script.h"

namespace Harness = Ostrel::Platform::Harness;

namespace {
constexpr const char* ScriptName = "run.script";
constexpr int KeyCount = 256;  // scan codes the script's keys map to
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Harness::Script script;
  std::string error;
  if (!Harness::parseScript(text, ScriptName, script, error)) {
    // The message names the script and the line.
    OstrelFuzz::require(error.rfind(std::string(ScriptName) + ":", 0) == 0);
    return 0;
  }
  OstrelFuzz::require(std::is_sorted(script.actions.begin(), script.actions.end(),
                                     [](const auto& a, const auto& b) { return a.frame < b.frame; }));
  for (const auto& action : script.actions) {
    OstrelFuzz::require(action.frame >= 0);
    for (int key : action.keys) OstrelFuzz::require(key >= 0 && key < KeyCount);
  }
  Harness::beginScript(&script);
  Harness::beginScript(nullptr);
  return 0;
}
