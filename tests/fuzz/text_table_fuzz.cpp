// Fuzz target: a language file, in the code page or in UTF-8 (the input's first byte chooses),
// read by the record reader into the text table and decoded.
#include "fuzz_input.h"
#include "textres/exceptions.h"
#include "textres/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto encoding = data[0] & 1 ? Ostrel::FileEncoding::Utf8 : Ostrel::FileEncoding::CodePage;
  const std::string path = OstrelFuzz::asFile(data + 1, size - 1, "lang.txt");
  Ostrel::TextTable& table = Ostrel::TheTextTable();
  table.clear();
  try {
    Ostrel::LoadTextTable(path.c_str(), encoding);
  } catch (const Ostrel::exceptf&) {
    // A damaged file stops the load with its message; what was read before stays.
  }
  for (const auto& [key, text] : table) {
    // Texts are looked up by zero-terminated keys: every stored key must find its own text.
    OstrelFuzz::require(Ostrel::LookupText(key.c_str()) == text.utf8().c_str());
    // Whatever the file held, keys and texts reach the game as UTF-8, every character whole.
    OstrelFuzz::require(OstrelFuzz::wellFormedUtf8(key) && OstrelFuzz::wellFormedUtf8(text.utf8()));
    OstrelFuzz::require(text.within(text.fileBytes()) == text.utf8());
  }
  return 0;
}
