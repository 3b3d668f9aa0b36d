// The logical buttons of the controller: one state machine per bit of the input word,
// with press time stamps from the millisecond clock and the auto-repeat test.
#pragma once

#include <cstdint>

#include "core/snapshots.h"

namespace Ostrel {

// Program-wide auto-repeat settings shared by every button and read at each repeat test. They
// start at 500 and 100; the scene loop sets 250 and 80 before it builds the controller.
extern int32_t RepeatDelayMs;   // a held button starts repeating once this much has passed
extern int32_t RepeatPeriodMs;  // then repeats each time a multiple of this passes since the press

// One logical button.
class ButtonInterface {
 public:
  virtual ~ButtonInterface() = default;
  virtual bool isDown() const = 0;            // the raw bit of the current input word, no history
  virtual void update() = 0;                  // advance the state machine once per frame
  virtual bool isPressed() const = 0;         // first frame down
  virtual bool isHeld() const = 0;            // Pressed or Held
  virtual bool isReleased() const = 0;        // first frame up after being down
  virtual bool isUp() const = 0;              // Released or Up
  virtual int32_t pressInterval() const = 0;  // milliseconds between the last two presses
  virtual int32_t msSincePress() const = 0;   // clock now minus the time of the last press

 protected:
  ButtonInterface() = default;
  ButtonInterface(const ButtonInterface&) = default;
  ButtonInterface& operator=(const ButtonInterface&) = default;
};

// Where a button's state machine stands; the numbers are those recordings keep.
enum class ButtonState : int32_t {
  Up = -2,
  Released = -1,  // first frame up after being down
  Initial = 0,    // never updated
  Pressed = 1,    // first frame down
  Held = 2,       // down on a later frame
};

// The state machine and its fields; a subclass says when the button is down.
class ButtonBase : public ButtonInterface {
 public:
  // Press interval before any second press: the largest signed 32-bit value.
  static constexpr int32_t NoPreviousPress = 2147483647;

  void update() override;
  bool isPressed() const override { return state_ == ButtonState::Pressed; }
  bool isHeld() const override { return state_ == ButtonState::Pressed || state_ == ButtonState::Held; }
  bool isReleased() const override { return state_ == ButtonState::Released; }
  bool isUp() const override { return state_ == ButtonState::Released || state_ == ButtonState::Up; }
  int32_t pressInterval() const override { return pressInterval_; }
  int32_t msSincePress() const override;

  // True on the press frame, and while held past RepeatDelayMs each time the time since the
  // press has passed a multiple of RepeatPeriodMs since the previous test. Asked once per frame.
  bool isPressedOrRepeated();

  ButtonState state() const { return state_; }

  // Everything the button remembers, to start a recorded game with the buttons as they were.
  using Snapshot = ButtonSnapshot;
  Snapshot snapshot() const { return {int32_t(state_), pressInterval_, pressTime_, lastElapsed_}; }
  void restore(const Snapshot& s) {
    state_ = ButtonState(s.state);
    pressInterval_ = s.pressInterval;
    pressTime_ = s.pressTime;
    lastElapsed_ = s.lastElapsed;
  }

 private:
  ButtonState state_ = ButtonState::Initial;
  int32_t pressInterval_ = NoPreviousPress;
  int32_t pressTime_ = 0;    // the millisecond clock at the last press
  int32_t lastElapsed_ = 0;  // msSincePress as the previous repeat test saw it
};

// A button that tests one bit of its controller's input word.
class JoypadButton final : public ButtonBase {
 public:
  JoypadButton(const uint32_t& inputWord, uint32_t mask) : inputWord_(inputWord), mask_(mask) {}

  bool isDown() const override { return (inputWord_ & mask_) != 0; }
  uint32_t mask() const { return mask_; }

 private:
  const uint32_t& inputWord_;  // not owned: the controller's word, read afresh at every test
  uint32_t mask_;
};

}  // namespace Ostrel
