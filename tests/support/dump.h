// Reading the state dump: one JSON object a frame, as docs/scripted-runs.md describes it.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OstrelTest {

// What integer() gives for a value that is not a number.
inline constexpr long Absent = std::numeric_limits<long>::min();

// A value of a dump line: an object, an array, a string, a number, true, false or null. A member
// or an element that is not there reads as a missing value, so lookups chain:
// Dump(line)["pause"]["slide"].integer().
class Dump {
 public:
  enum class Kind { Missing, Null, Boolean, Number, String, Array, Object };

  Dump() = default;
  // The whole line; a line that is not one JSON value reads as missing.
  explicit Dump(std::string line);

  Kind kind() const { return kind_; }
  bool missing() const { return kind_ == Kind::Missing; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool has(std::string_view name) const { return !(*this)[name].missing(); }

  const Dump& operator[](std::string_view name) const;
  const Dump& operator[](std::size_t index) const;
  // The elements of an array, the members of an object.
  std::size_t size() const;

  // A number as written, or the fallback for anything else.
  double number(double fallback = std::numeric_limits<double>::quiet_NaN()) const;
  // A number cut to a whole one, or the fallback for anything else.
  long integer(long fallback = Absent) const;
  bool boolean() const { return kind_ == Kind::Boolean && scalar_ == "true"; }
  // A string's characters, escapes undone; "" for anything else.
  std::string text() const;
  // The value as the line writes it ("" when missing).
  std::string_view json() const { return json_; }
  // The elements of an array of numbers.
  std::vector<long> integers() const;

 private:
  struct Parser;
  std::shared_ptr<const std::string> line_;  // keeps json_ alive
  Kind kind_ = Kind::Missing;
  std::string_view json_;
  std::string scalar_;  // a string's characters, a number's or a literal's text
  std::vector<std::pair<std::string, Dump>> members_;
  std::vector<Dump> elements_;
};

}  // namespace OstrelTest
