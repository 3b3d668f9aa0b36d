// Binding the player's keys and pad buttons to the controller's bits.
#include "input/bindings.h"

#include <algorithm>

#include "input/controller.h"
#include "platform/platform.h"

namespace Ostrel {

namespace {
// The bit an action's own keys go to: the bit of the button its question reads.
uint32_t bitOf(Action action) {
  switch (action) {
    case Action::Left:
      return CtrlrKeyPad::maskOf(CtrlrKeyPad::Left);
    case Action::Right:
      return CtrlrKeyPad::maskOf(CtrlrKeyPad::Right);
    case Action::Down:
      return CtrlrKeyPad::maskOf(CtrlrKeyPad::Down);
    case Action::Turn:
      return CtrlrKeyPad::maskOf(CtrlrKeyPad::JoypadButton1);
    case Action::Up:
      return CtrlrKeyPad::maskOf(CtrlrKeyPad::JoypadUp);
    case Action::Pause:
      return CtrlrKeyPad::maskOf(CtrlrKeyPad::EnterKey);
  }
  return 0;
}
// A key on both turn and up answers both questions from one bit.
const uint32_t TurnAndUpBit = CtrlrKeyPad::maskOf(CtrlrKeyPad::UpArrowKey);
// Bits whose keys or buttons the game gives only by its own table: emptied for a player's table.
const uint32_t OtherDecideBits[] = {
    CtrlrKeyPad::maskOf(CtrlrKeyPad::JoypadButton2), CtrlrKeyPad::maskOf(CtrlrKeyPad::JoypadButton3),
    CtrlrKeyPad::maskOf(CtrlrKeyPad::JoypadButton4), CtrlrKeyPad::maskOf(CtrlrKeyPad::JoypadStart)};

bool holds(const std::vector<int>& list, int code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

template <typename Bind>
void spread(const Bindings& b, Bind bind) {
  for (uint32_t bit : OtherDecideBits) bind(bit, std::vector<int>{});
  const auto& turn = b[std::size_t(Action::Turn)];
  const auto& up = b[std::size_t(Action::Up)];
  std::vector<int> both, turnOnly, upOnly;
  for (int code : turn) (holds(up, code) ? both : turnOnly).push_back(code);
  for (int code : up)
    if (!holds(turn, code)) upOnly.push_back(code);
  bind(bitOf(Action::Left), b[std::size_t(Action::Left)]);
  bind(bitOf(Action::Right), b[std::size_t(Action::Right)]);
  bind(bitOf(Action::Down), b[std::size_t(Action::Down)]);
  bind(bitOf(Action::Turn), turnOnly);
  bind(bitOf(Action::Up), upOnly);
  bind(TurnAndUpBit, both);
  bind(bitOf(Action::Pause), b[std::size_t(Action::Pause)]);
}
}  // namespace

void bindDefaultKeys() {
  using namespace Platform;
  bindKeys(0x10, Key::Z, Key::Space);  // both decide
  bindKeys(0x800);                     // joypad Start alone pauses
  bindKeys(0x2000, Key::Enter);        // Enter pauses and skips
  bindKeys(0x80000000, Key::Up);       // the Up arrow decides (turns) and moves up in menus
  bindKeys(0x8);                       // only the joypad moves up
}

void applyKeys(const Bindings& keys) {
  Platform::resetKeys();
  if (keys == defaultKeys()) {
    bindDefaultKeys();
    Platform::setQuestionKeys({}, {}, {});
    return;
  }
  spread(keys, [](uint32_t bit, const std::vector<int>& codes) { Platform::bindKeyList(bit, codes); });
  // The questions follow: the player's left and up choose Yes, right and down No, turn takes it.
  auto both = [&](Action a, Action b) {
    std::vector<int> codes = keys[std::size_t(a)];
    codes.insert(codes.end(), keys[std::size_t(b)].begin(), keys[std::size_t(b)].end());
    return codes;
  };
  Platform::setQuestionKeys(both(Action::Left, Action::Up), both(Action::Right, Action::Down),
                            keys[std::size_t(Action::Turn)]);
}

void applyPad(const Bindings& pad) {
  Platform::resetPadButtons();
  if (pad == defaultPad()) return;
  spread(pad, [](uint32_t bit, const std::vector<int>& codes) { Platform::bindPadButtons(bit, codes); });
}

}  // namespace Ostrel
