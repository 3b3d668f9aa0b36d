// The rules that answer a question, free of any device: what each key and joypad button does, the
// script's keys and input words as a player's, and the open question as the state dump shows it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace Ostrel::Platform::Harness {

// PC scan codes of the keys a question listens to that the game itself has no name for.
constexpr int KeyY = 21, KeyN = 49, KeyPadEnter = 156;

enum class Command { None, TowardYes, TowardNo, Choose, Yes, No };

// Y and N go by the letter on the key: the backend tells them apart from their place.
Command keyCommand(int code);
Command padCommand(uint32_t bit);
// Moves `selected`, or gives the answer a command makes.
std::optional<Answer> apply(Command command, Answer& selected);

// The script's keys and input word as a player's: only what goes down while the question is open
// counts.
class ScriptWatch {
 public:
  ScriptWatch();
  // What went down since the last look: `pressedKeys` and `padBits` gather it, to be kept up once
  // the question is answered.
  std::optional<Answer> input(Answer& selected, std::vector<int>& pressedKeys, uint32_t& padBits);

 private:
  static constexpr int KeyCount = 256;
  std::array<bool, KeyCount> keys{};
  uint32_t word = 0;
};

// The question open in the window, for the state dumps.
struct OpenQuestion {
  bool open = false;
  std::string text;  // UTF-8
  Answer selected = Answer::Yes;
};
OpenQuestion& openQuestion();

// The open question as members of a state dump, or "" when none is open.
std::string questionDumpFields();

}  // namespace Ostrel::Platform::Harness
