// The one writer of the state dump's JSON: members of an object (without its braces, since the
// dump joins the members of every layer into one object a frame) and lists.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace Ostrel::Json {

// A text as a JSON string: quotes, backslashes and control characters escaped, everything else
// (UTF-8 included) as it is.
inline std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", unsigned(byte));
      out += code;
    } else {
      out += c;
    }
  }
  return out + '"';
}

// Numbers as the dump writes them: integers in full, floats with nine significant digits (which
// read back to the same float).
template <std::integral T>
std::string number(T value) {
  if constexpr (std::same_as<T, bool>) return value ? "true" : "false";
  return std::to_string(value);
}
inline std::string number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", double(value));
  return buffer;
}

// Comma-separated values, each written by the functions above or by another writer.
class Writer {
 public:
  const std::string& str() const { return out; }
  bool empty() const { return out.empty(); }

 protected:
  void next() {
    if (!out.empty()) out += ',';
  }
  std::string out;
};

// The members of an object, without braces.
class Members : public Writer {
 public:
  template <typename T>
  Members& add(std::string_view name, T value) {
    return raw(name, number(value));
  }
  Members& text(std::string_view name, std::string_view value) { return raw(name, quoted(value)); }
  Members& null(std::string_view name) { return raw(name, "null"); }
  // A value another writer made: an object ("{...}") or a list ("[...]").
  Members& raw(std::string_view name, std::string_view json) {
    next();
    out += quoted(name);
    out += ':';
    out += json;
    return *this;
  }
  Members& object(std::string_view name, const Members& members) {
    return raw(name, "{" + members.str() + "}");
  }
  // Other members, written elsewhere, joined in (nothing when they are empty).
  Members& join(std::string_view members) {
    if (members.empty()) return *this;
    next();
    out += members;
    return *this;
  }
};

// The values of a list, without brackets.
class List : public Writer {
 public:
  template <typename T>
  List& add(T value) {
    return raw(number(value));
  }
  List& text(std::string_view value) { return raw(quoted(value)); }
  List& raw(std::string_view json) {
    next();
    out += json;
    return *this;
  }
  std::string bracketed() const { return "[" + out + "]"; }
};

}  // namespace Ostrel::Json
