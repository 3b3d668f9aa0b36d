// Fuzz target: a credits file, read and laid out by the credits roll, then drawn at a few points
// of its roll over the recording platform.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "fuzz_input.h"
#include "platform/fake/fake_platform.h"
#include "scenes/credit.h"
#include "textres/game_text.h"
#include "textres/text_table.h"

namespace {

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;

constexpr const char* CreditsFile = "text/credit/en.txt";

// The file as its lines should read back: a CR that ends a line goes, and a final line feed
// ends the last line rather than starting one more.
std::string expectedText(std::string bytes) {
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at))
    bytes.erase(at, 1);
  if (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The roll opens its file by a path below the working folder.
  if (::chdir(OstrelFuzz::scratchFolder().c_str()) != 0) __builtin_trap();
  std::filesystem::create_directories("text/credit");
  std::strcpy(LanguageCode, "en");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  OstrelFuzz::asFile(data, size, CreditsFile);
  Fake::reset();
  Credit roll;
  roll.start();

  // Every character of the file is on its line, decoded, and none is lost or added.
  std::vector<std::string> expected;
  const std::string text = expectedText(bytes);
  for (std::size_t from = 0; !bytes.empty();) {
    const std::size_t feed = text.find('\n', from);
    expected.push_back(GameText(std::string_view(text).substr(from, feed - from)).utf8());
    if (feed == std::string::npos) break;
    from = feed + 1;
  }
  const std::size_t feeds = std::size_t(std::count(bytes.begin(), bytes.end(), '\n'));
  OstrelFuzz::require(roll.lines.size() == feeds + (!bytes.empty() && bytes.back() != '\n'));
  for (const std::string& line : roll.lines) OstrelFuzz::require(OstrelFuzz::wellFormedUtf8(line));
  OstrelFuzz::require(roll.lines == expected);
  // From the first line's top to the last line's foot.
  OstrelFuzz::require(
      roll.height ==
      (roll.lines.empty() ? 0 : (int32_t(roll.lines.size()) - 1) * Credit::Pitch + Credit::FontSize));

  // The roll at its start, half way and at its end draws only inside the band.
  for (float y : {Credit::StartY, 0.0f, float(-roll.height / 2), float(Credit::FontSize - roll.height)}) {
    Fake::reset();
    roll.y = y;
    roll.draw();
    for (const auto& call : Fake::draws()) {
      if (call.op != Fake::Op::Text) continue;
      OstrelFuzz::require(call.y >= Credit::BandTop &&
                          call.y + Credit::FontSize - 1 <= Credit::BandTop + Credit::BandBottom);
    }
  }
  roll.y = float(-roll.height);
  OstrelFuzz::require(!roll.update());
  return 0;
}
