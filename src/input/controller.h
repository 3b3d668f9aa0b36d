// The controller: reads the input word of joypad 1 with the keyboard once per frame
// and answers the ten questions the scenes ask of the logical buttons.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "input/button.h"

namespace Ostrel {

// What the scenes see of the controller.
class CtrlrBase {
 public:
  virtual void update() = 0;         // once per frame, before any question
  virtual bool decidePressed() = 0;  // a joypad button 1 to 4 or the Up arrow pressed
  virtual bool leftHeld() = 0;
  virtual bool rightHeld() = 0;
  virtual bool downHeld() = 0;
  virtual bool upPressed() = 0;  // the joypad's up or the Up arrow pressed
  virtual bool downPressed() = 0;
  virtual bool leftRepeated() = 0;  // pressed, or auto-repeated while held
  virtual bool rightRepeated() = 0;
  virtual bool pausePressed() = 0;  // the joypad's Start or Enter pressed

 protected:
  // The controller has no virtual destructor. Keeping this one protected makes
  // deleting through a CtrlrBase pointer a compile error, so the owner must hold (and delete)
  // the concrete CtrlrKeyPad, e.g. as std::unique_ptr<CtrlrKeyPad>, and lend out CtrlrBase*.
  CtrlrBase() = default;
  ~CtrlrBase() = default;
  CtrlrBase(const CtrlrBase&) = default;
  CtrlrBase& operator=(const CtrlrBase&) = default;
};

// The one controller of the program: 32 logical buttons on the bits of the input word.
class CtrlrKeyPad final : public CtrlrBase {
 public:
  static constexpr int32_t JoypadWithKeyboard = 0x1001;  // device code: joypad 1 with the keyboard
  static constexpr std::size_t ButtonCount = 32;

  // Indices of the buttons the questions use, named by what the start-up binds to them.
  static constexpr int Left = 0, Right = 1, Down = 3;  // the arrow keys and the joypad
  static constexpr int JoypadUp = 2;                   // the joypad alone
  // Joypad buttons 1 to 4; the first also Z and Space, the others X, C and A.
  static constexpr int JoypadButton1 = 4, JoypadButton2 = 5, JoypadButton3 = 6, JoypadButton4 = 7;
  static constexpr int JoypadStart = 11;  // joypad button 8
  static constexpr int EnterKey = 13;     // and joypad button 10
  static constexpr int UpArrowKey = 31;   // decides and moves up

  // The bit that button i tests: 1 << i, except that the first four are rotated so that
  // buttons 0-3 read left, right, up, down.
  static constexpr uint32_t maskOf(std::size_t i) {
    constexpr uint32_t rotated[4] = {0x2, 0x4, 0x8, 0x1};
    return i < 4 ? rotated[i] : uint32_t(1) << i;
  }

  CtrlrKeyPad();
  ~CtrlrKeyPad() = default;
  // Every button refers to this object's input word, so the object never moves.
  CtrlrKeyPad(const CtrlrKeyPad&) = delete;
  CtrlrKeyPad& operator=(const CtrlrKeyPad&) = delete;

  void update() override;
  bool decidePressed() override;
  bool leftHeld() override;
  bool rightHeld() override;
  bool downHeld() override;
  bool upPressed() override;
  bool downPressed() override;
  bool leftRepeated() override;
  bool rightRepeated() override;
  bool pausePressed() override;

  int32_t deviceCode() const { return deviceCode_; }
  uint32_t inputWord() const { return inputWord_; }

  // The input word and every button, to start a recorded game with the controller as it was.
  using Snapshot = ControllerSnapshot;
  static_assert(Snapshot::Buttons == ButtonCount);
  Snapshot snapshot() const;
  void restore(const Snapshot& snapshot);

  JoypadButton& button(std::size_t i) { return buttons_[i]; }
  const JoypadButton& button(std::size_t i) const { return buttons_[i]; }

 private:
  int32_t deviceCode_ = JoypadWithKeyboard;
  std::array<JoypadButton, ButtonCount> buttons_;
  uint32_t inputWord_ = 0;
};

}  // namespace Ostrel
