// The record reader: gathers a raw record (line feeds inside quotes kept), then splits it.
#include "textres/csv_reader.h"

#include <string_view>

#include "textres/code_page.h"
#include "textres/exceptions.h"
#include "textres/text_table.h"

namespace Ostrel {

CsvReader::CsvReader(const char* path, FileEncoding encoding) : fileName(path), encoding(encoding) {
  stream = std::fopen(path, "rb");
  if (!stream) throw FileOpenErr(path);
  if (encoding == FileEncoding::Utf8) {
    char mark[sizeof Utf8ByteOrderMark - 1] = {};
    const bool marked = std::fread(mark, 1, sizeof mark, stream) == sizeof mark &&
                        std::string_view(mark, sizeof mark) == Utf8ByteOrderMark;
    if (!marked) std::rewind(stream);
  }
}

CsvReader::~CsvReader() {
  if (stream) std::fclose(stream);
}

void CsvReader::warn(const char* name) {
  warningList.emplace_back(records, LookupText(name));
}

// Files written on Windows end lines with CR LF; a CR right before a LF is dropped as a text-mode
// stream would, any other CR is an ordinary byte.
CsvReader::Gather CsvReader::gatherRaw(std::string& raw) {
  if (std::ferror(stream)) throw FileReadErr(fileName, records);
  if (std::feof(stream)) return Gather::End;
  bool inQuotes = false;
  for (;;) {
    int c = std::getc(stream);
    if (c == '\r') {
      int next = std::getc(stream);
      if (next == '\n') {
        c = '\n';
      } else if (next != EOF) {
        std::ungetc(next, stream);
      }
    }
    if (c == EOF) {
      if (std::ferror(stream) || inQuotes) throw FileReadErr(fileName, records);
      return raw.empty() ? Gather::End : Gather::Record;
    }
    // A comment runs to the end of its line; only a UTF-8 file has them.
    if (c == '#' && raw.empty() && !inQuotes && encoding == FileEncoding::Utf8) {
      while (c != '\n' && c != EOF) c = std::getc(stream);
      if (c == EOF) return Gather::End;
      continue;
    }
    if (c == '"') inQuotes = !inQuotes;
    if (c == '\n' && !inQuotes) return Gather::Record;
    raw.push_back(char(c));
  }
}

bool CsvReader::ReadRecord() {
  for (;;) {
    std::string raw;
    if (gatherRaw(raw) == Gather::End) return false;
    if (encoding == FileEncoding::Utf8) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
      for (std::size_t at = 0; at < raw.size();) {
        const int length = Utf8SequenceLength(bytes + at, raw.size() - at);
        if (length == 0) throw EncodingErr(fileName, records + 1);
        at += length;
      }
    }
    if (split(raw)) return true;
    // A blank record is not counted: read the next one.
  }
}

bool CsvReader::split(const std::string& raw) {
  enum class State { Start, Unquoted, Quoted } state = State::Start;
  fieldList.clear();
  std::string field;
  bool afterQuote = false;
  bool lead = false;
  const std::size_t n = raw.size();
  auto at = [&](std::size_t i) -> unsigned char { return i < n ? (unsigned char)raw[i] : 0; };
  // True when only spaces lie between i and the next separator or the end of the record.
  auto onlySpacesFrom = [&](std::size_t i) {
    while (at(i) == ' ') ++i;
    return at(i) == Separator || at(i) == 0;
  };
  // UTF-8 needs no rule: no byte of a character beyond the first is below 0x80.
  auto leadByte = [&](unsigned char c) { return encoding == FileEncoding::CodePage && isLeadByte(c); };
  auto endField = [&] {
    fieldList.push_back(field);
    field.clear();
    state = State::Start;
  };

  for (std::size_t i = 0;; ++i) {
    const unsigned char c = at(i);
    const bool end = c == 0;
    switch (state) {
      case State::Start:
        if (c == '"') {
          state = State::Quoted;
          afterQuote = false;
          lead = false;
        } else if (c == Separator) {
          fieldList.emplace_back();
        } else if (c == ' ') {
          // skipped
        } else if (end) {
          if (fieldList.empty()) return false;
          fieldList.emplace_back();
        } else {
          state = State::Unquoted;
          field.push_back(char(c));
          lead = leadByte(c);
        }
        break;
      case State::Unquoted:
        // The end always ends the field, even right after a lead byte.
        if (end) {
          endField();
        } else if (lead) {
          field.push_back(char(c));
          lead = false;
        } else if (leadByte(c)) {
          field.push_back(char(c));
          lead = true;
        } else if (c == ' ') {
          std::size_t j = i;
          while (at(j) == ' ') ++j;
          if (at(j) != Separator && at(j) != 0) field.append(j - i, ' ');
          i = j - 1;
        } else if (c == Separator) {
          endField();
        } else {
          field.push_back(char(c));
        }
        break;
      case State::Quoted:
        if (c == '%') {
          warn("TR_PERCENT_PASSED");
        } else if (afterQuote) {
          if (c == '"') {
            field.push_back('"');
            afterQuote = false;
          } else if (c == Separator || end) {
            endField();
          } else if (c == ' ' && onlySpacesFrom(i)) {
            // trailing spaces after the closing quote
          } else {
            warn("TR_CHAR_AFT_SCD_DQT");
            ++records;
            return true;
          }
        } else if (end) {
          warn("TR_NO_SCD_DQT");
          ++records;
          return true;
        } else if (lead) {
          field.push_back(char(c));
          lead = false;
        } else if (leadByte(c)) {
          field.push_back(char(c));
          lead = true;
        } else if (c == '"') {
          afterQuote = true;
        } else {
          field.push_back(char(c));
        }
        break;
    }
    if (end) break;
  }
  ++records;
  return true;
}

}  // namespace Ostrel
