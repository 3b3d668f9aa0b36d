// Reader of comma-separated records with double-quote quoting, for the language files and the
// stage order list. Texts are bytes in the game's code page, where a two-byte character is never
// split, or UTF-8, where a line starting with '#' is a comment.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "textres/code_page.h"

namespace Ostrel {

class CsvReader {
 public:
  // Opens the file; throws FileOpenErr when it cannot. The path must outlive the reader.
  explicit CsvReader(const char* path, FileEncoding encoding = FileEncoding::CodePage);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Reads and splits the next record: true with its fields, false at the end of the file.
  // Throws FileReadErr on a read error or a quoted field that the file never closes, and
  // EncodingErr on a record of a UTF-8 file that is not well-formed UTF-8.
  bool ReadRecord();

  const std::vector<std::string>& fields() const { return fieldList; }
  int recordCount() const { return records; }
  // Oddities that did not stop the read: (record counter, message).
  const std::vector<std::pair<int, std::string>>& warnings() const { return warningList; }

 private:
  enum class Gather { Record, End };
  Gather gatherRaw(std::string& raw);
  bool split(const std::string& raw);  // false for a blank record
  void warn(const char* name);

  const char* fileName;
  FileEncoding encoding;
  static constexpr char Separator = ',';
  std::FILE* stream = nullptr;
  std::vector<std::string> fieldList;
  int records = 0;
  std::vector<std::pair<int, std::string>> warningList;
};

}  // namespace Ostrel
