// The rules that answer a question: the keys and joypad buttons a question listens to, the
// script's keys as a player's, and the open question in the state dump.
#include "platform/harness/question.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/harness/script.h"
#include "platform/json.h"

namespace Ostrel::Platform::Harness {
namespace {

// Joypad 1's bits of the input word that a question listens to: the directions and buttons 1
// (A, choose) and 2 (B, back).
constexpr uint32_t PadDown = 0x1, PadLeft = 0x2, PadRight = 0x4, PadUp = 0x8, PadA = 0x10, PadB = 0x20;
// The keys a scripted question watches, moves before choices when several go down at once.
constexpr int ScriptKeys[] = {Key::Left, Key::Up,    Key::Right,  Key::Down, Key::Enter, KeyPadEnter,
                              Key::Z,    Key::Space, Key::Escape, KeyY,      KeyN};

struct PlayerKeys {
  std::vector<int> yes, no, choose;
};
PlayerKeys& playerKeys() {
  static PlayerKeys keys;
  return keys;
}
bool holds(const std::vector<int>& list, int code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

// Every key a scripted question watches: its own, then the player's.
std::vector<int> watchedKeys() {
  std::vector<int> keys(std::begin(ScriptKeys), std::end(ScriptKeys));
  const PlayerKeys& p = playerKeys();
  for (const auto* list : {&p.yes, &p.no, &p.choose})
    for (int code : *list)
      if (code >= 0 && code < 256 && !holds(keys, code)) keys.push_back(code);
  return keys;
}

}  // namespace

Command keyCommand(int code) {
  // A player's key moves as its action does, wherever the table puts it.
  const PlayerKeys& p = playerKeys();
  if (holds(p.yes, code)) return Command::TowardYes;
  if (holds(p.no, code)) return Command::TowardNo;
  if (holds(p.choose, code)) return Command::Choose;
  switch (code) {
    case Key::Left:
    case Key::Up:
      return Command::TowardYes;
    case Key::Right:
    case Key::Down:
      return Command::TowardNo;
    case Key::Enter:
    case KeyPadEnter:
    case Key::Z:
    case Key::Space:
      return Command::Choose;
    case KeyY:
      return Command::Yes;
    case KeyN:
    case Key::Escape:
      return Command::No;
    default:
      return Command::None;
  }
}

Command padCommand(uint32_t bit) {
  switch (bit) {
    case PadLeft:
    case PadUp:
      return Command::TowardYes;
    case PadRight:
    case PadDown:
      return Command::TowardNo;
    case PadA:
      return Command::Choose;
    case PadB:
      return Command::No;
    default:
      return Command::None;
  }
}

std::optional<Answer> apply(Command command, Answer& selected) {
  switch (command) {
    case Command::TowardYes:
      selected = Answer::Yes;
      return std::nullopt;
    case Command::TowardNo:
      selected = Answer::No;
      return std::nullopt;
    case Command::Choose:
      return selected;
    case Command::Yes:
      return Answer::Yes;
    case Command::No:
      return Answer::No;
    default:
      return std::nullopt;
  }
}

ScriptWatch::ScriptWatch() {
  for (int code : watchedKeys()) keys[code] = scriptKeyHeld(code);
  word = scriptRawWord();
}

std::optional<Answer> ScriptWatch::input(Answer& selected, std::vector<int>& pressedKeys, uint32_t& padBits) {
  std::optional<Answer> answer;
  for (int code : watchedKeys()) {
    const bool held = scriptKeyHeld(code);
    if (held && !keys[code]) {
      pressedKeys.push_back(code);
      if (!answer) answer = apply(keyCommand(code), selected);
    }
    keys[code] = held;
  }
  const uint32_t now = scriptRawWord();
  const uint32_t pressed = now & ~word;
  word = now;
  for (uint32_t bit = 1; bit != 0; bit <<= 1) {
    if (!(pressed & bit)) continue;
    padBits |= bit;
    if (!answer) answer = apply(padCommand(bit), selected);
  }
  return answer;
}

OpenQuestion& openQuestion() {
  static OpenQuestion q;
  return q;
}

std::string questionDumpFields() {
  const auto& q = openQuestion();
  if (!q.open) return "";
  Json::Members question;
  question.text("text", q.text).text("selected", q.selected == Answer::Yes ? "yes" : "no");
  return Json::Members().object("question", question).str();
}

}  // namespace Ostrel::Platform::Harness

namespace Ostrel::Platform {

void setQuestionKeys(const std::vector<int>& towardYes, const std::vector<int>& towardNo,
                     const std::vector<int>& choose) {
  Harness::playerKeys() = {towardYes, towardNo, choose};
}

}  // namespace Ostrel::Platform
