// Input between frames: a key or button tapped between two reads of the input is still seen once,
// as held, by the next read.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "platform/sdl/sdl_state.h"

using namespace PlatformTest;
using Ostrel::Platform::Sdl::PressLatch;

namespace {

// Steps on one key: 'p' it goes down (and may be up again at once); '+' a read while it is up
// that must see it held, '-' one that must see it up; 'H' a read while it is held.
TEST(PressLatch, ATapBetweenTwoReadsIsHeldForOneRead) {
  const struct {
    const char* name;
    const char* steps;
  } cases[] = {
      {"tap between two reads", "p+-"},     {"nothing pressed", "--"},
      {"held across reads", "HH-"},         {"pressed and still held when read", "pH-"},
      {"two taps before one read", "pp+-"}, {"a tap after a read", "-p+-"},
      {"a tap in each gap", "p+p+-"},
  };
  constexpr int Key = 1;
  for (const auto& c : cases) {
    PressLatch latch;
    const std::string steps = c.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      switch (steps[i]) {
        case 'p':
          latch.press(Key);
          break;
        case 'H':
          EXPECT_TRUE(latch.read(Key, true)) << c.name << ", step " << i;
          break;
        default:
          EXPECT_EQ(latch.read(Key, false), steps[i] == '+') << c.name << ", step " << i;
      }
    }
  }
  PressLatch latch;
  latch.press(Key);
  EXPECT_FALSE(latch.read(Key + 1, false)) << "a press latches its own key only";
  latch.clear();
  EXPECT_FALSE(latch.read(Key, false)) << "cleared";
}

// The script's key names and SDL's keys are two tables over the same scan codes: a key a script
// can name must be one SDL can press, and the other way round.
TEST(KeyNames, EveryNamedKeyIsAKeyOfSdlAndEveryKeyOfSdlIsNamed) {
  namespace Harness = Ostrel::Platform::Harness;
  std::vector<bool> pressable(256);
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const int code = Ostrel::Platform::Sdl::pcScanCode(SDL_Scancode(s));
    if (code < 0) continue;
    ASSERT_LT(code, 256) << SDL_GetScancodeName(SDL_Scancode(s));
    pressable[std::size_t(code)] = true;
    EXPECT_FALSE(Harness::keyName(code).empty()) << "scan code " << code << " has no name";
  }
  int named = 0;
  for (int code = 0; code < 256; ++code) {
    const std::string_view name = Harness::keyName(code);
    if (name.empty()) continue;
    ++named;
    EXPECT_TRUE(pressable[std::size_t(code)]) << name << " is no key of SDL";
    EXPECT_EQ(Harness::keyByName(name), code) << name;
  }
  EXPECT_GT(named, 100) << "the whole keyboard";
}

// SDL's key events without its keyboard state: exactly a tap that was over before the frame read.
void pushKey(SDL_EventType type, SDL_Scancode key) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(PressLatch, AnEscapeTapBetweenFramesIsSeenByTheNextFrame) {
  PlatformRun run;  // no script: the real keyboard
  ASSERT_TRUE(run.started);
  Ostrel::Platform::Sdl::resetKeyBindings();
  constexpr uint32_t EscapeBit = 0x1000;
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  pushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(P::processMessages(), 0);
  EXPECT_EQ(P::inputWord(), EscapeBit);
  EXPECT_TRUE(P::keyDown(P::Key::Escape)) << "the exit check reads keys on its own";
  EXPECT_EQ(P::inputWord(), 0u) << "one read only";
  EXPECT_FALSE(P::keyDown(P::Key::Escape));
  // The Enter of Alt+Enter switches the window, it is no game key.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  e.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&e);
  P::processMessages();
  EXPECT_FALSE(P::keyDown(P::Key::Enter));
  pushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
  P::processMessages();
}

TEST(TurningAway, FocusLostMinimisedOrThePadInUseUnpluggedAnswerOnce) {
  PlatformRun run;  // no script: the real window and joypads
  ASSERT_TRUE(run.started);
  const auto windowEvent = [](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  const struct {
    SDL_WindowEventID event;
    bool away;
  } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},
               {SDL_WINDOWEVENT_MINIMIZED, true},
               {SDL_WINDOWEVENT_FOCUS_GAINED, false},
               {SDL_WINDOWEVENT_RESIZED, false}};
  for (const auto& c : cases) {
    windowEvent(c.event);
    ASSERT_EQ(P::processMessages(), 0);
    EXPECT_EQ(P::takeFocusLost(), c.away) << int(c.event);
    EXPECT_FALSE(P::takeFocusLost()) << "answered twice: " << int(c.event);
  }

  // A virtual pad: the first one plugged in is the one in use.
  const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  if (first < 0 || !SDL_IsGameController(first)) GTEST_SKIP() << "no virtual pads: " << SDL_GetError();
  const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(second, 0) << SDL_GetError();
  P::processMessages();
  EXPECT_FALSE(P::takeFocusLost()) << "plugging in a pad is no reason to pause";
  SDL_JoystickDetachVirtual(second);
  P::processMessages();
  EXPECT_FALSE(P::takeFocusLost()) << "a pad not in use went";
  SDL_JoystickDetachVirtual(first);
  P::processMessages();
  EXPECT_TRUE(P::takeFocusLost()) << "the pad in use went";
}

}  // namespace
