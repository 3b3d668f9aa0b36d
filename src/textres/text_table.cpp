// Loading and looking up the language texts.
#include "textres/text_table.h"

#include "textres/csv_reader.h"
#include "textres/exceptions.h"

namespace Ostrel {

char LanguageCode[9] = "en";

TextTable& TheTextTable() {
  static TextTable table;
  return table;
}

void LoadTextTable(const char* path) {
  CsvReader reader(path);
  int record = 1;
  while (reader.ReadRecord()) {
    const auto& fields = reader.fields();
    if (fields.empty()) continue;
    if (fields.size() != 2) throw SyntaxErr(path, record);
    TheTextTable()[fields[0]] = fields[1];
    ++record;
  }
}

const char* LookupText(const char* key) {
  const auto& table = TheTextTable();
  auto it = table.find(key);
  return it == table.end() ? key : it->second.c_str();
}

}  // namespace Ostrel
