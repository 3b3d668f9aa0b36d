// The controller's construction, its frame update and its ten questions.
#include "input/controller.h"

#include <utility>

#include "platform/platform.h"

namespace Ostrel {

namespace {
template <std::size_t... I>
std::array<JoypadButton, sizeof...(I)> makeButtons(const uint32_t& word, std::index_sequence<I...>) {
  return {JoypadButton(word, CtrlrKeyPad::maskOf(I))...};
}
}  // namespace

// The buttons bind to inputWord_ before it is initialised; they only keep its address.
CtrlrKeyPad::CtrlrKeyPad() : buttons_(makeButtons(inputWord_, std::make_index_sequence<ButtonCount>{})) {}

CtrlrKeyPad::Snapshot CtrlrKeyPad::snapshot() const {
  Snapshot s;
  s.inputWord = inputWord_;
  for (std::size_t i = 0; i < ButtonCount; ++i) s.buttons[i] = buttons_[i].snapshot();
  return s;
}

void CtrlrKeyPad::restore(const Snapshot& s) {
  inputWord_ = s.inputWord;
  for (std::size_t i = 0; i < ButtonCount; ++i) buttons_[i].restore(s.buttons[i]);
}

void CtrlrKeyPad::update() {
  // The platform has a single device, joypad 1 with the keyboard (deviceCode_).
  inputWord_ = Platform::inputWord();
  for (auto& b : buttons_) b.update();
}

bool CtrlrKeyPad::decidePressed() {
  return buttons_[JoypadButton1].isPressed() || buttons_[JoypadButton2].isPressed() ||
         buttons_[JoypadButton3].isPressed() || buttons_[JoypadButton4].isPressed() ||
         buttons_[UpArrowKey].isPressed();
}
bool CtrlrKeyPad::leftHeld() {
  return buttons_[Left].isHeld();
}
bool CtrlrKeyPad::rightHeld() {
  return buttons_[Right].isHeld();
}
bool CtrlrKeyPad::downHeld() {
  return buttons_[Down].isHeld();
}
bool CtrlrKeyPad::upPressed() {
  return buttons_[JoypadUp].isPressed() || buttons_[UpArrowKey].isPressed();
}
bool CtrlrKeyPad::downPressed() {
  return buttons_[Down].isPressed();
}
bool CtrlrKeyPad::leftRepeated() {
  return buttons_[Left].isPressedOrRepeated();
}
bool CtrlrKeyPad::rightRepeated() {
  return buttons_[Right].isPressedOrRepeated();
}
bool CtrlrKeyPad::pausePressed() {
  return buttons_[JoypadStart].isPressed() || buttons_[EnterKey].isPressed();
}

}  // namespace Ostrel
