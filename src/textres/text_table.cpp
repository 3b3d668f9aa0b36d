// Loading the language texts, decoded as they are read, and looking them up.
#include "textres/text_table.h"

#include "textres/csv_reader.h"
#include "textres/exceptions.h"

namespace Ostrel {

// The code fits in eight bytes plus the terminating zero; LoadLanguage cuts the code it is given
// to that length.
char LanguageCode[9] = "en";

TextTable& TheTextTable() {
  static TextTable table;
  return table;
}

void LoadTextTable(const char* path, FileEncoding encoding) {
  CsvReader reader(path, encoding);
  // Counts only non-blank records, from 1, so that a SyntaxErr names the same record a translator
  // counts.
  int record = 1;
  while (reader.ReadRecord()) {
    const auto& fields = reader.fields();
    if (fields.empty()) continue;
    if (fields.size() != 2) throw SyntaxErr(path, record);
    // The key is decoded too, so lookups must use UTF-8 keys; assigning replaces any earlier text
    // for the same key.
    TheTextTable()[GameText(fields[0], encoding).utf8()] = GameText(fields[1], encoding);
    ++record;
  }
}

const char* LookupText(const char* key) {
  const GameText* text = FindText(key);
  // The pointer is into the table's entry, so it stays valid only until that key is loaded again
  // or the table is cleared.
  return text ? text->utf8().c_str() : key;
}

const GameText* FindText(const char* key) {
  const auto& table = TheTextTable();
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace Ostrel
