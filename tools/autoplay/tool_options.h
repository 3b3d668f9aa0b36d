// The command line of the automatic player's tools: a table of options, each with or without a
// value, and the words that are not options.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Ostrel::Autoplay {

struct ToolOption {
  std::string name;                              // "--seed"
  std::function<void(const std::string&)> take;  // given the value, or "" for a flag
  bool takesValue = true;
};

ToolOption intOption(std::string name, int& into);
ToolOption realOption(std::string name, double& into);
ToolOption textOption(std::string name, std::string& into);
ToolOption flagOption(std::string name, bool& into);

// Reads argv[1..] by the table; every other word is given to `operand`, which refuses it by
// returning false. Returns false, after printing the usage, on a word starting with '-' that the
// table does not name, an option missing its value, or a refused operand.
bool readToolOptions(int argc, const char* const* argv, const std::vector<ToolOption>& table,
                     const std::function<bool(const std::string&)>& operand, void (*usage)());

}  // namespace Ostrel::Autoplay
