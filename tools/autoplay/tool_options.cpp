// The tools' option reader.
#include "tool_options.h"

#include <cstdlib>
#include <utility>

namespace Ostrel::Autoplay {

// std::atoi gives 0 for text that is not a number, so "--seed x" reads as seed 0 with no error.
ToolOption intOption(std::string name, int& into) {
  return {std::move(name), [&into](const std::string& v) { into = std::atoi(v.c_str()); }};
}

ToolOption realOption(std::string name, double& into) {
  return {std::move(name), [&into](const std::string& v) { into = std::atof(v.c_str()); }};
}

ToolOption textOption(std::string name, std::string& into) {
  return {std::move(name), [&into](const std::string& v) { into = v; }};
}

ToolOption flagOption(std::string name, bool& into) {
  // The false takesValue keeps readToolOptions from consuming the following word as this flag's
  // value.
  return {std::move(name), [&into](const std::string&) { into = true; }, false};
}

bool readToolOptions(int argc, const char* const* argv, const std::vector<ToolOption>& table,
                     const std::function<bool(const std::string&)>& operand, void (*usage)()) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const ToolOption* option = nullptr;
    for (const ToolOption& o : table)
      if (o.name == word) option = &o;
    bool read = false;
    if (option && !option->takesValue) {
      option->take("");
      read = true;
    } else if (option && i + 1 < argc) {
      // The next word is taken as the value even when it starts with '-'.
      option->take(argv[++i]);
      read = true;
    } else if (!option && !(word.starts_with("-"))) {
      read = operand(word);
    }
    // Reached for an unknown '-' word, an option last on the line, or a refused operand.
    if (!read) {
      usage();
      return false;
    }
  }
  return true;
}

}  // namespace Ostrel::Autoplay
