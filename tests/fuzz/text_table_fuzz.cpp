// Fuzz target: a language file, read by the record reader into the text table.
#include "fuzz_input.h"
#include "textres/exceptions.h"
#include "textres/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path = OstrelFuzz::asFile(data, size, "lang.txt");
  Ostrel::TextTable& table = Ostrel::TheTextTable();
  table.clear();
  try {
    Ostrel::LoadTextTable(path.c_str());
  } catch (const Ostrel::exceptf&) {
    // A damaged file stops the load with its message; what was read before stays.
  }
  // Texts are looked up by zero-terminated keys: every stored key must find its own text.
  for (const auto& [key, text] : table) OstrelFuzz::require(Ostrel::LookupText(key.c_str()) == text.c_str());
  return 0;
}
