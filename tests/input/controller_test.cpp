// The controller and its buttons driven through the recording double's input word and
// clocks: masks, the state machine, the ten questions and the auto-repeat timing.
#include "input/controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "input/button.h"
#include "platform/fake/fake_platform.h"

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;

namespace Ostrel {
// A failed check names the state by its number.
void PrintTo(ButtonState s, std::ostream* os) {
  *os << int(s);
}
}  // namespace Ostrel

namespace {

// Bits of the input word, named by what sets them after the start-up's key bindings.
constexpr uint32_t DownBit = 0x1, LeftBit = 0x2, RightBit = 0x4, JoypadUpBit = 0x8, ZSpaceBit = 0x10,
                   XBit = 0x20, CBit = 0x40, ABit = 0x80, Joypad8Bit = 0x800, EscapeBit = 0x1000,
                   EnterBit = 0x2000, UpArrowBit = 0x80000000;

// The scene loop's settings, restored afterwards so every test sees the defaults.
class Controller : public testing::Test {
 protected:
  void SetUp() override {
    Fake::reset();
    RepeatDelayMs = 250;
    RepeatPeriodMs = 80;
  }
  void TearDown() override {
    RepeatDelayMs = 500;
    RepeatPeriodMs = 100;
  }
};

// Frames exactly 1/60 s apart from frame 0 at startMs: frame k reads floor(k * 50 / 3) ms later,
// so frames that are multiples of 3 land on whole milliseconds.
struct Clock60 {
  int64_t startMs;
  void at(int frame) const { Fake::setMicros(startMs * 1000 + Platform::scriptedMicrosAfter(frame)); }
};

void frame(CtrlrKeyPad& c, uint32_t word) {
  Fake::setInputWord(word);
  c.update();
}

// The answers of the ten questions in one frame (update excluded), in slot order.
struct Answers {
  bool decide, leftHeld, rightHeld, downHeld, up, downPressed, leftRep, rightRep, pause;
  bool operator==(const Answers&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Answers& a) {
  return os << "{decide " << a.decide << ", leftHeld " << a.leftHeld << ", rightHeld " << a.rightHeld
            << ", downHeld " << a.downHeld << ", up " << a.up << ", downPressed " << a.downPressed
            << ", leftRep " << a.leftRep << ", rightRep " << a.rightRep << ", pause " << a.pause << "}";
}
Answers ask(CtrlrBase& c) {
  return {c.decidePressed(), c.leftHeld(),     c.rightHeld(),     c.downHeld(),    c.upPressed(),
          c.downPressed(),   c.leftRepeated(), c.rightRepeated(), c.pausePressed()};
}

}  // namespace

// ---- Construction and ownership ------------------------------------------------------------------

TEST(RepeatSettings, StartAt500And100) {
  EXPECT_EQ(RepeatDelayMs, 500);
  EXPECT_EQ(RepeatPeriodMs, 100);
}

// The owner must delete the concrete controller: CtrlrBase has no virtual destructor.
static_assert(!std::is_destructible_v<CtrlrBase>);
static_assert(std::is_destructible_v<CtrlrKeyPad>);
static_assert(!std::is_copy_constructible_v<CtrlrKeyPad>);
static_assert(std::has_virtual_destructor_v<ButtonInterface>);

TEST_F(Controller, ButtonsStartFreshWithRotatedMasks) {
  auto owner = std::make_unique<CtrlrKeyPad>();
  EXPECT_EQ(owner->deviceCode(), 0x1001);
  const uint32_t expected[4] = {0x2, 0x4, 0x8, 0x1};
  for (std::size_t i = 0; i < CtrlrKeyPad::ButtonCount; ++i) {
    SCOPED_TRACE(i);
    const JoypadButton& b = owner->button(i);
    EXPECT_EQ(b.mask(), i < 4 ? expected[i] : uint32_t(1) << i);
    EXPECT_EQ(b.state(), ButtonState::Initial);
    EXPECT_EQ(b.pressInterval(), 2147483647);
    EXPECT_FALSE(b.isPressed() || b.isHeld() || b.isReleased() || b.isUp());
  }
}

TEST_F(Controller, ButtonsReadTheControllersWordAndUpdateInIndexOrder) {
  CtrlrKeyPad c;
  Fake::setInputWord(0xFFFFFFFF);
  c.update();
  EXPECT_EQ(c.inputWord(), 0xFFFFFFFFu);
  for (std::size_t i = 0; i < CtrlrKeyPad::ButtonCount; ++i) {
    EXPECT_TRUE(c.button(i).isDown()) << i;
    EXPECT_EQ(c.button(i).state(), ButtonState::Held) << i;
  }
  // isDown is raw: it follows the word the controller read, not the platform's current word.
  Fake::setInputWord(0);
  EXPECT_TRUE(c.button(4).isDown());
}

// ---- The state machine ---------------------------------------------------------------------------

struct StateCase {
  const char* name;
  std::vector<uint32_t> words;      // Z/Space bit per frame
  std::vector<ButtonState> states;  // state of button 4 after each update
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StateCase& c, std::ostream* os) {
  *os << c.name;
}
class ButtonStates : public Controller, public testing::WithParamInterface<StateCase> {};

TEST_P(ButtonStates, FollowTheInputWord) {
  const auto& sc = GetParam();
  CtrlrKeyPad c;
  for (std::size_t f = 0; f < sc.words.size(); ++f) {
    Fake::setMillis(int32_t(1000 + 16 * f));
    frame(c, sc.words[f]);
    const JoypadButton& b = c.button(4);
    const ButtonState s = b.state();
    EXPECT_EQ(s, sc.states[f]) << "frame " << f;
    EXPECT_EQ(b.isPressed(), s == ButtonState::Pressed) << "frame " << f;
    EXPECT_EQ(b.isHeld(), s == ButtonState::Pressed || s == ButtonState::Held) << "frame " << f;
    EXPECT_EQ(b.isReleased(), s == ButtonState::Released) << "frame " << f;
    EXPECT_EQ(b.isUp(), s == ButtonState::Released || s == ButtonState::Up) << "frame " << f;
  }
}

constexpr ButtonState P = ButtonState::Pressed, H = ButtonState::Held, R = ButtonState::Released,
                      U = ButtonState::Up;
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonStates,
    testing::Values(StateCase{"up_at_start", {0, 0, 0x10, 0x10, 0x10, 0, 0, 0x10}, {U, U, P, H, H, R, U, P}},
                    StateCase{"held_at_start", {0x10, 0x10, 0, 0x10, 0x10}, {H, H, R, P, H}},
                    StateCase{"tap_each_other_frame", {0x10, 0, 0x10, 0, 0x10}, {H, R, P, R, P}},
                    StateCase{"other_bits_ignored", {0xFFFFFFEF, 0x10 | 0x20, 0x20}, {U, P, R}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The ten questions ---------------------------------------------------------------------------

struct QueryCase {
  const char* name;
  uint32_t word;
  Answers onPress;  // the frame the bits are set after a frame with none
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const QueryCase& c, std::ostream* os) {
  *os << c.name;
}
class Queries : public Controller, public testing::WithParamInterface<QueryCase> {};

TEST_P(Queries, AnswerForTheirButtons) {
  const auto& qc = GetParam();
  CtrlrKeyPad c;
  Fake::setMillis(984);
  frame(c, 0);
  EXPECT_EQ(ask(c), Answers{});
  Fake::setMillis(1000);
  frame(c, qc.word);
  EXPECT_EQ(ask(c), qc.onPress);
  // The next frame: presses are over, holds stay, the repeat waits for its delay.
  Fake::setMillis(1017);
  frame(c, qc.word);
  Answers held = qc.onPress;
  held.decide = held.up = held.downPressed = held.pause = held.leftRep = held.rightRep = false;
  EXPECT_EQ(ask(c), held);
}

//                      decide leftH  rightH downH  up     downP  leftR  rightR pause
constexpr Answers None{false, false, false, false, false, false, false, false, false};
constexpr Answers Decide{true, false, false, false, false, false, false, false, false};
constexpr Answers Pause{false, false, false, false, false, false, false, false, true};
INSTANTIATE_TEST_SUITE_P(
    Cases, Queries,
    testing::Values(
        QueryCase{"nothing", 0, None},
        QueryCase{"down", DownBit, {false, false, false, true, false, true, false, false, false}},
        QueryCase{"left", LeftBit, {false, true, false, false, false, false, true, false, false}},
        QueryCase{"right", RightBit, {false, false, true, false, false, false, false, true, false}},
        // The joypad's up direction moves the menu cursor but never decides.
        QueryCase{"joypad_up", JoypadUpBit, {false, false, false, false, true, false, false, false, false}},
        QueryCase{"z_space", ZSpaceBit, Decide}, QueryCase{"x", XBit, Decide}, QueryCase{"c", CBit, Decide},
        QueryCase{"a", ABit, Decide}, QueryCase{"s", 0x100, None}, QueryCase{"d", 0x200, None},
        QueryCase{"q", 0x400, None}, QueryCase{"joypad_8", Joypad8Bit, Pause},
        QueryCase{"escape", EscapeBit, None},
        // Enter pauses and skips but never decides.
        QueryCase{"enter", EnterBit, Pause}, QueryCase{"joypad_11", 0x4000, None},
        QueryCase{"joypad_24", 0x8000000, None}, QueryCase{"bit_28", 0x10000000, None},
        QueryCase{"bit_30", 0x40000000, None},
        // The Up arrow decides (turns the piece) and moves the cursor up.
        QueryCase{"up_arrow", UpArrowBit, {true, false, false, false, true, false, false, false, false}},
        QueryCase{
            "hat_315", LeftBit | JoypadUpBit, {false, true, false, false, true, false, true, false, false}},
        QueryCase{"hat_135", RightBit | DownBit, {false, false, true, true, false, true, false, true, false}},
        QueryCase{"left_and_right",
                  LeftBit | RightBit,
                  {false, true, true, false, false, false, true, true, false}},
        QueryCase{"every_bit", 0xFFFFFFFF, {true, true, true, true, true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// A key held when the controller is made is Held from the first update and never Pressed.
class HeldAtCreation : public Controller, public testing::WithParamInterface<std::size_t> {};

TEST_P(HeldAtCreation, NeverReportsAPressUntilPressedAgain) {
  const std::size_t index = GetParam();
  const uint32_t word = CtrlrKeyPad::maskOf(index);
  Fake::setInputWord(word);
  CtrlrKeyPad c;
  for (int f = 0; f < 90; ++f) {
    Fake::setMillis(5000 + 16 * f);
    frame(c, word);
    EXPECT_EQ(c.button(index).state(), ButtonState::Held) << f;
    EXPECT_FALSE(c.decidePressed() || c.upPressed() || c.downPressed() || c.pausePressed()) << f;
  }
  frame(c, 0);
  frame(c, word);
  EXPECT_TRUE(c.button(index).isPressed());
  EXPECT_TRUE(c.decidePressed() || c.upPressed() || c.downPressed() || c.pausePressed() || c.leftRepeated() ||
              c.rightRepeated());
}
// Left, right, joypad up, down, Z/Space, joypad 8, Enter, Up arrow.
INSTANTIATE_TEST_SUITE_P(Buttons, HeldAtCreation, testing::Values(0, 1, 2, 3, 4, 11, 13, 31));

// Z and Space share one bit: holding one and pressing the other changes nothing in the word.
TEST_F(Controller, ZAndSpaceGiveOnePress) {
  CtrlrKeyPad c;
  frame(c, 0);
  frame(c, ZSpaceBit);  // Z down
  EXPECT_TRUE(c.decidePressed());
  frame(c, ZSpaceBit);  // Space down as well
  EXPECT_FALSE(c.decidePressed());
  frame(c, ZSpaceBit);  // Z up, Space still down
  EXPECT_FALSE(c.decidePressed());
  frame(c, 0);
  frame(c, ZSpaceBit);
  EXPECT_TRUE(c.decidePressed());
}

// A second decide button pressed while the first is held decides again: they are separate bits.
TEST_F(Controller, AnotherDecideButtonPressesAgain) {
  CtrlrKeyPad c;
  frame(c, 0);
  frame(c, ZSpaceBit);
  frame(c, ZSpaceBit | XBit);
  EXPECT_TRUE(c.decidePressed());
  frame(c, ZSpaceBit | XBit | UpArrowBit);
  EXPECT_TRUE(c.decidePressed());
  EXPECT_TRUE(c.upPressed());
}

// ---- Press time and interval ---------------------------------------------------------------------

TEST_F(Controller, PressTimeAndIntervalComeFromTheMillisecondClock) {
  CtrlrKeyPad c;
  JoypadButton& left = c.button(CtrlrKeyPad::Left);
  Fake::setMillis(700);
  frame(c, 0);
  Fake::setMillis(1000);
  frame(c, LeftBit);
  EXPECT_EQ(left.pressInterval(), 1000);  // the previous press time is the initial 0
  Fake::setMillis(1234);
  EXPECT_EQ(left.msSincePress(), 234);
  frame(c, 0);
  Fake::setMillis(1737);
  frame(c, 0);
  EXPECT_EQ(left.pressInterval(), 1000);  // unchanged until the next press
  frame(c, LeftBit);
  EXPECT_EQ(left.pressInterval(), 737);
  EXPECT_EQ(left.msSincePress(), 0);
}

TEST_F(Controller, ElapsedTimeSurvivesTheClockWrapping) {
  CtrlrKeyPad c;
  Fake::setMillis(std::numeric_limits<int32_t>::max() - 9);
  frame(c, 0);
  frame(c, LeftBit);
  Fake::setMicros((int64_t(std::numeric_limits<int32_t>::max()) + 31) * 1000);  // reads as negative
  ASSERT_LT(Platform::millis(), 0);
  EXPECT_EQ(c.button(CtrlrKeyPad::Left).msSincePress(), 40);
}

// ---- Auto-repeat ---------------------------------------------------------------------------------

// Frames after the press on which leftRepeated answers true with frames exactly 1/60 s apart.
const std::vector<int> RepeatFrames{0, 20, 24, 29, 34, 39, 44, 48};

class RepeatAt60 : public Controller, public testing::WithParamInterface<int64_t> {};

TEST_P(RepeatAt60, FollowsTheMillisecondClock) {
  const Clock60 clock{GetParam()};
  CtrlrKeyPad c;
  clock.at(-3);
  frame(c, 0);
  std::vector<int> left;
  for (int f = 0; f <= 50; ++f) {
    clock.at(f);
    frame(c, LeftBit);
    // Frame 15 is exactly 250 ms after the press; frame 19, at 316.7, is the last before a repeat.
    const int32_t elapsed = c.button(CtrlrKeyPad::Left).msSincePress();
    if (f == 15 || f == 19) {
      EXPECT_EQ(elapsed, f == 15 ? 250 : 316);
    }
    if (c.leftRepeated()) left.push_back(f);
  }
  EXPECT_EQ(left, RepeatFrames);
}
// Press at 0, mid-run, and just before the 32-bit millisecond clock wraps.
INSTANTIATE_TEST_SUITE_P(PressTimes, RepeatAt60,
                         testing::Values(int64_t(0), int64_t(123457),
                                         int64_t(std::numeric_limits<int32_t>::max()) - 300));

// Repeat tests at chosen milliseconds after a press (the first entry is the press frame).
struct RepeatCase {
  const char* name;
  int32_t delay, period;
  std::vector<std::pair<int32_t, bool>> tests;  // ms since press, expected leftRepeated
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RepeatCase& c, std::ostream* os) {
  *os << c.name;
}
class RepeatTimes : public Controller, public testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTimes, CountThePhaseFromThePress) {
  const auto& rc = GetParam();
  RepeatDelayMs = rc.delay;
  RepeatPeriodMs = rc.period;
  CtrlrKeyPad c;
  const int32_t press = 40000;
  Fake::setMillis(press - 16);
  frame(c, 0);
  for (auto [ms, expected] : rc.tests) {
    Fake::setMillis(press + ms);
    frame(c, LeftBit);
    EXPECT_EQ(c.leftRepeated(), expected) << ms << " ms after the press";
  }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatTimes,
    testing::Values(
        RepeatCase{"press_frame", 250, 80, {{0, true}, {0, false}}},
        // Exactly 250 ms is still inside the delay, even where the phase has passed 240.
        RepeatCase{"exactly_250_inside_delay", 250, 80, {{0, true}, {235, false}, {250, false}}},
        // The first frame past 250 ms whose test spans 240 repeats at once.
        RepeatCase{"first_past_250_spanning_240", 250, 80, {{0, true}, {235, false}, {251, true}}},
        RepeatCase{"tests_inside_delay_keep_phase",
                   250,
                   80,
                   {{0, true}, {240, false}, {251, false}, {319, false}, {320, true}}},
        // From the press: 260 -> 325 passes 320. Counted from the delay's end it would not.
        RepeatCase{"phase_counted_from_press",
                   250,
                   80,
                   {{0, true}, {240, false}, {260, false}, {325, true}, {330, false}}},
        RepeatCase{"long_gap_passes_one_multiple",
                   250,
                   80,
                   {{0, true}, {300, false}, {1000, true}, {1039, false}, {1040, true}}},
        RepeatCase{"same_ms_twice", 250, 80, {{0, true}, {300, false}, {330, true}, {330, false}}},
        // The settings are read at every test, not when the controller is made.
        RepeatCase{
            "defaults_500_100", 500, 100, {{0, true}, {499, false}, {500, false}, {501, false}, {600, true}}},
        RepeatCase{"defaults_span_400", 500, 100, {{0, true}, {499, false}, {501, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, ReleaseStopsTheRepeat) {
  CtrlrKeyPad c;
  Fake::setMillis(0);
  frame(c, 0);
  Fake::setMillis(1000);
  frame(c, LeftBit);
  EXPECT_TRUE(c.leftRepeated());
  Fake::setMillis(1300);
  frame(c, LeftBit);
  EXPECT_FALSE(c.leftRepeated());
  Fake::setMillis(1330);  // passes 320, but the key is up
  frame(c, 0);
  EXPECT_FALSE(c.leftRepeated());
  EXPECT_FALSE(c.leftHeld());
}

// Releasing and pressing again restarts the delay from the new press and sets the press interval.
TEST_F(Controller, PressAgainRestartsTheDelay) {
  const Clock60 clock{2000};
  CtrlrKeyPad c;
  clock.at(-3);
  frame(c, 0);
  std::vector<int> repeats;
  for (int f = 0; f <= 105; ++f) {
    clock.at(f);
    frame(c, f <= 30 || f >= 45 ? LeftBit : 0);  // held, released on frame 31, pressed on 45
    if (f == 45) {
      EXPECT_EQ(c.button(CtrlrKeyPad::Left).pressInterval(), 750);
    }
    if (c.leftRepeated() && f >= 45) repeats.push_back(f - 45);
  }
  EXPECT_EQ(repeats, (std::vector<int>{0, 20, 24, 29, 34, 39, 44, 48, 53, 58}));
}

// Left and right held together: each repeats on its own press time.
TEST_F(Controller, LeftAndRightRepeatEachForItself) {
  const Clock60 clock{0};
  CtrlrKeyPad c;
  clock.at(-3);
  frame(c, 0);
  std::vector<int> left, right;
  for (int f = 0; f <= 54; ++f) {
    clock.at(f);
    frame(c, f < 6 ? LeftBit : LeftBit | RightBit);  // right joins 100 ms after left
    EXPECT_TRUE(c.leftHeld());
    EXPECT_EQ(c.rightHeld(), f >= 6);
    if (c.leftRepeated()) left.push_back(f);
    if (c.rightRepeated()) right.push_back(f - 6);
  }
  EXPECT_EQ(left, (std::vector<int>{0, 20, 24, 29, 34, 39, 44, 48, 53}));
  EXPECT_EQ(right, RepeatFrames);
}

// A held key that is not asked about on some frames still repeats when asked after a multiple.
TEST_F(Controller, RepeatAskedOnlySometimesStillCountsFromThePress) {
  CtrlrKeyPad c;
  Fake::setMillis(10000);
  frame(c, 0);
  frame(c, RightBit);
  EXPECT_TRUE(c.rightRepeated());
  Fake::setMillis(10300);
  frame(c, RightBit);  // not asked: the last elapsed stays at 0
  Fake::setMillis(10310);
  frame(c, RightBit);
  EXPECT_FALSE(c.rightRepeated());  // 310 % 80 = 70 is not below 0 % 80
  Fake::setMillis(10321);
  frame(c, RightBit);
  EXPECT_TRUE(c.rightRepeated());
}

// ---- Snapshot ------------------------------------------------------------------------------------

// A controller restored from a snapshot taken mid-hold answers every later frame as the original:
// the word, each button's state, its press time, its interval and its repeat phase come along.
TEST_F(Controller, ARestoredControllerAnswersAsTheOriginal) {
  const Clock60 clock{5000};
  CtrlrKeyPad original;
  const uint32_t before[] = {0, LeftBit, LeftBit | ZSpaceBit, LeftBit, 0, LeftBit | EnterBit, LeftBit};
  for (int f = 0; f < int(std::size(before)); ++f) {
    clock.at(f);
    frame(original, before[f]);
    original.leftRepeated();
  }
  const CtrlrKeyPad::Snapshot kept = original.snapshot();
  EXPECT_EQ(kept.inputWord, LeftBit);
  CtrlrKeyPad restored;
  restored.restore(kept);
  EXPECT_EQ(restored.inputWord(), LeftBit);
  for (std::size_t i = 0; i < CtrlrKeyPad::ButtonCount; ++i) {
    EXPECT_EQ(restored.button(i).state(), original.button(i).state()) << i;
    EXPECT_EQ(restored.button(i).pressInterval(), original.button(i).pressInterval()) << i;
  }
  for (int f = int(std::size(before)); f < 60; ++f) {
    SCOPED_TRACE(f);
    clock.at(f);
    const uint32_t word = f < 40 ? LeftBit : f % 7 == 0 ? ZSpaceBit : 0;
    frame(original, word);
    frame(restored, word);
    EXPECT_EQ(ask(restored), ask(original));
  }
}
