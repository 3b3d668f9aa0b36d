// A small JSON reader, enough for the dump lines.
#include "dump.h"

#include <cstdlib>

namespace OstrelTest {

namespace {

// One shared value of kind Missing, returned by reference for every absent member or element, so
// chained lookups like `d["a"]["b"]` keep working and never return a reference to a temporary.
const Dump& missingValue() {
  static const Dump none;
  return none;
}

// Encodes a code point as one to three UTF-8 bytes by its range; for example 0xE9 is under 0x800,
// so it gives 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | code >> 6);
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xE0 | code >> 12);
    out += char(0x80 | (code >> 6 & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

}  // namespace

// A recursive-descent reader over one shared line: `at` is the cursor, and `failed` records the
// first error.
struct Dump::Parser {
  std::shared_ptr<const std::string> line;
  std::size_t at = 0;
  bool failed = false;

  const std::string& s() const { return *line; }
  void skipSpace() {
    while (at < s().size() && (s()[at] == ' ' || s()[at] == '\t' || s()[at] == '\r' || s()[at] == '\n')) ++at;
  }
  bool take(char c) {
    skipSpace();
    if (at < s().size() && s()[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // Moving the cursor to the end makes every later `take` and loop stop, so one error ends the
  // whole parse.
  void fail() {
    failed = true;
    at = s().size();
  }

  // The characters of a string whose opening quote is at `at`.
  std::string string() {
    std::string out;
    // Steps over the opening quote. Escapes with no case below, such as a backslash or a quote,
    // fall to `default` and keep the escaped character itself.
    ++at;
    while (at < s().size() && s()[at] != '"') {
      char c = s()[at++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at >= s().size()) break;
      c = s()[at++];
      switch (c) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u':
          if (at + 4 > s().size()) return fail(), out;
          appendUtf8(out, unsigned(std::strtoul(s().substr(at, 4).c_str(), nullptr, 16)));
          at += 4;
          break;
        default:
          out += c;
      }
    }
    if (!take('"')) fail();
    return out;
  }

  Dump value() {
    Dump v;
    // Each value holds the shared line, so its `json_` view stays valid after the parser is gone.
    v.line_ = line;
    skipSpace();
    const std::size_t from = at;
    if (at >= s().size()) {
      fail();
      return v;
    }
    const char c = s()[at];
    if (c == '{') {
      v.kind_ = Kind::Object;
      ++at;
      if (!take('}')) {
        do {
          skipSpace();
          if (at >= s().size() || s()[at] != '"') return fail(), v;
          std::string name = string();
          if (!take(':')) return fail(), v;
          // A repeated name is stored again; `operator[]` finds the first one.
          v.members_.emplace_back(std::move(name), value());
        } while (!failed && take(','));
        if (!take('}')) fail();
      }
    } else if (c == '[') {
      v.kind_ = Kind::Array;
      ++at;
      if (!take(']')) {
        do v.elements_.push_back(value());
        while (!failed && take(','));
        if (!take(']')) fail();
      }
    } else if (c == '"') {
      v.kind_ = Kind::String;
      v.scalar_ = string();
    } else {
      std::size_t end = at;
      // A bare token runs until whitespace, a quote or a structural character, and is then sorted
      // into null, boolean or number.
      while (end < s().size() && std::string_view("{}[],: \t\r\n\"").find(s()[end]) == std::string_view::npos)
        ++end;
      v.scalar_ = s().substr(at, end - at);
      at = end;
      if (v.scalar_ == "null") {
        v.kind_ = Kind::Null;
      } else if (v.scalar_ == "true" || v.scalar_ == "false") {
        v.kind_ = Kind::Boolean;
      } else {
        char* stop = nullptr;
        std::strtod(v.scalar_.c_str(), &stop);
        // A token that `strtod` cannot read to its end fails; for example "12ab" stops at 'a'.
        if (v.scalar_.empty() || *stop != '\0') return fail(), v;
        v.kind_ = Kind::Number;
      }
    }
    // The source text of the value, from its first non-space character up to the cursor.
    v.json_ = std::string_view(s()).substr(from, at - from);
    return v;
  }
};

Dump::Dump(std::string line) {
  Parser parser{std::make_shared<const std::string>(std::move(line))};
  Dump whole = parser.value();
  parser.skipSpace();
  // A failed parse or any text left after the value leaves this Dump as Missing.
  if (!parser.failed && parser.at == parser.s().size()) *this = std::move(whole);
}

const Dump& Dump::operator[](std::string_view name) const {
  for (const auto& [key, value] : members_)
    if (key == name) return value;
  return missingValue();
}

const Dump& Dump::operator[](std::size_t index) const {
  return index < elements_.size() ? elements_[index] : missingValue();
}

std::size_t Dump::size() const {
  return kind_ == Kind::Object ? members_.size() : elements_.size();
}

double Dump::number(double fallback) const {
  // Re-reads the stored text on each call.
  return kind_ == Kind::Number ? std::strtod(scalar_.c_str(), nullptr) : fallback;
}

long Dump::integer(long fallback) const {
  // The cast to long cuts toward zero, so -2.7 gives -2.
  return kind_ == Kind::Number ? long(number()) : fallback;
}

std::string Dump::text() const {
  return kind_ == Kind::String ? scalar_ : "";
}

std::vector<long> Dump::integers() const {
  std::vector<long> out;
  // An element that is not a number comes out as Absent.
  for (const Dump& element : elements_) out.push_back(element.integer());
  return out;
}

}  // namespace OstrelTest
