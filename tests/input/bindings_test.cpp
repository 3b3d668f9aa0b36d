// Where the player's keys and pad buttons land on the input word: the bits the controller's
// questions read, the default table bound as the start-up always bound it, and the questions'
// keys following the player's.
#include "input/bindings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "input/controller.h"
#include "platform/fake/fake_platform.h"

namespace Ostrel {
namespace {

namespace Fake = Platform::Fake;
namespace Key = Platform::Key;
namespace Pad = Platform::Pad;

class Bindings : public testing::Test {
 protected:
  void SetUp() override { Fake::reset(); }
};

TEST_F(Bindings, TheDefaultKeysAreTheStartUpTable) {
  applyKeys(defaultKeys());
  EXPECT_EQ(Fake::keysOf(0x10), (std::vector<int>{Key::Z, Key::Space}));
  EXPECT_EQ(Fake::keysOf(0x2000), (std::vector<int>{Key::Enter}));
  EXPECT_EQ(Fake::keysOf(0x80000000), (std::vector<int>{Key::Up}));
  EXPECT_TRUE(Fake::keysOf(0x8).empty());
  EXPECT_TRUE(Fake::keysOf(0x800).empty());
  // The pad keeps its own table: nothing is bound.
  applyPad(defaultPad());
  for (uint32_t bit = 1; bit != 0; bit <<= 1) EXPECT_TRUE(Fake::padButtonsOf(bit).empty()) << bit;
}

TEST_F(Bindings, EachActionsKeysGoToTheBitItsQuestionReads) {
  Ostrel::Bindings keys = defaultKeys();
  keys[int(Action::Left)] = {Key::A};
  keys[int(Action::Right)] = {Key::D};
  keys[int(Action::Down)] = {Key::S};
  keys[int(Action::Turn)] = {Key::W, Key::Up, Key::Space};
  keys[int(Action::Up)] = {Key::Up, Key::Q};
  keys[int(Action::Pause)] = {Key::Enter, Key::C};
  applyKeys(keys);
  CtrlrKeyPad c;
  EXPECT_EQ(Fake::keysOf(c.button(CtrlrKeyPad::Left).mask()), std::vector<int>{Key::A});
  EXPECT_EQ(Fake::keysOf(c.button(CtrlrKeyPad::Right).mask()), std::vector<int>{Key::D});
  EXPECT_EQ(Fake::keysOf(c.button(CtrlrKeyPad::Down).mask()), std::vector<int>{Key::S});
  EXPECT_EQ(Fake::keysOf(0x10), (std::vector<int>{Key::W, Key::Space}));  // decide alone
  EXPECT_EQ(Fake::keysOf(0x8), std::vector<int>{Key::Q});                 // up alone
  EXPECT_EQ(Fake::keysOf(0x80000000), std::vector<int>{Key::Up});         // both
  EXPECT_EQ(Fake::keysOf(0x2000), (std::vector<int>{Key::Enter, Key::C}));
  for (uint32_t bit : {0x20u, 0x40u, 0x80u, 0x800u}) EXPECT_TRUE(Fake::keysOf(bit).empty()) << bit;

  // Pressing W turns; Z, no longer bound, does nothing.
  Fake::setInputWord(0);
  for (const auto& [key, decides] : {std::pair{Key::W, true}, std::pair{Key::Z, false}}) {
    uint32_t word = 0;
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
      for (int k : Fake::keysOf(bit))
        if (k == key) word |= bit;
    Fake::setInputWord(0);
    c.update();
    Fake::setInputWord(word);
    c.update();
    EXPECT_EQ(c.decidePressed(), decides) << key;
  }
}

TEST_F(Bindings, APlayersPadButtonsGoToTheSameBits) {
  Ostrel::Bindings pad = defaultPad();
  pad[int(Action::Turn)] = {Pad::RightShoulder};
  pad[int(Action::Pause)] = {Pad::Y};
  applyPad(pad);
  EXPECT_EQ(Fake::padButtonsOf(0x10), std::vector<int>{Pad::RightShoulder});
  EXPECT_EQ(Fake::padButtonsOf(0x2000), std::vector<int>{Pad::Y});
  EXPECT_EQ(Fake::padButtonsOf(0x2), std::vector<int>{Pad::DPadLeft});
  EXPECT_TRUE(Fake::padButtonsOf(0x20).empty());
  // Back to the defaults: the pad's own table again.
  applyPad(defaultPad());
  EXPECT_TRUE(Fake::padButtonsOf(0x10).empty());
}

}  // namespace
}  // namespace Ostrel
