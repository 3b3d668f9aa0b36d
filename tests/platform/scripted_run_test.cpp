// Scripted runs: the clock that moves 1/60 s per picture, and what the script does on each frame
// (keys, input words, answers, screenshots, state dumps, the end of the run).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

using namespace PlatformTest;

namespace {

TEST(ScriptedClock, AdvancesOneSixtiethPerPresent) {
  PlatformRun run("seed 424242\n");
  ASSERT_TRUE(run.started);
  EXPECT_TRUE(P::scriptedRun());
  EXPECT_EQ(P::calendarSeconds(), 424242);
  EXPECT_EQ(P::micros(), 0);
  EXPECT_EQ(P::millis(), 0);
  // The clock the tools drive the recording double with is the one a scripted run reads.
  const struct {
    int presents;
    int64_t micros;
  } marks[] = {{1, P::FrameMicros}, {2, 33333}, {3, 50000}, {60, 1000000}, {61, 1000000 + P::FrameMicros}};
  int presented = 0;
  for (const auto& mark : marks) {
    for (; presented < mark.presents; ++presented) P::present();
    EXPECT_EQ(P::micros(), mark.micros) << "after " << mark.presents << " presents";
    EXPECT_EQ(P::scriptedMicrosAfter(mark.presents), mark.micros);
    EXPECT_EQ(P::millis(), int32_t(mark.micros / 1000));
  }
  for (; presented < 1000; ++presented) P::present();
  const int64_t after1000 = P::scriptedMicrosAfter(1000);
  EXPECT_EQ(P::micros(), after1000);
  P::sleepMs(500);
  P::sleepMs(0);
  EXPECT_EQ(P::micros(), after1000) << "sleeping does not move a scripted clock";
}

TEST(ScriptedRun, UnfocusTakesTheFocusAwayOnceOnItsFrame) {
  PlatformRun run("3 unfocus\n7 unfocus\n");
  ASSERT_TRUE(run.started);
  // Read while each frame is made, as the play scene does; each loss answers true once.
  std::vector<int> lostOn;
  for (int frame = 1; frame <= 9; ++frame) {
    if (P::takeFocusLost()) lostOn.push_back(frame);
    P::present();
    P::processMessages();
  }
  EXPECT_EQ(lostOn, (std::vector<int>{3, 7}));
}

TEST(ScriptedRun, SeedIsOneWhenTheScriptGivesNone) {
  PlatformRun run("5 quit\n");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(P::calendarSeconds(), 1);
}

TEST(ScriptedRun, KeysAndInputWordsTakeEffectOnTheirFrames) {
  PlatformRun run(
      "1 press Z\n"
      "2 input 0x100\n"
      "3 release z\n"
      "3 press Space Escape\n"
      "4 input 0\n");
  ASSERT_TRUE(run.started);
  Ostrel::Platform::Sdl::resetKeyBindings();
  // Frame 1 is what the game reads before its first picture; frame N once frame N - 1 has been
  // presented and its window messages processed.
  const uint32_t expected[] = {0x10, 0x10 | 0x100, 0x2000 | 0x1000 | 0x100, 0x2000 | 0x1000, 0x2000 | 0x1000};
  for (int frame = 1; frame <= 5; ++frame) {
    EXPECT_EQ(P::inputWord(), expected[frame - 1]) << "frame " << frame;
    EXPECT_EQ(P::keyDown(P::Key::Z), frame < 3) << "frame " << frame;
    EXPECT_EQ(P::keyDown(P::Key::Escape), frame >= 3) << "frame " << frame;
    P::present();
    // The exit check between the present and the messages still sees the frame just shown.
    EXPECT_EQ(P::inputWord(), expected[frame - 1]) << "end of frame " << frame;
    P::processMessages();
  }
}

TEST(ScriptedRun, AFrameThatIsNotEndedStillGetsItsInputBeforeTheNextPresent) {
  PlatformRun run("2 press Z\n");
  ASSERT_TRUE(run.started);
  P::present();
  EXPECT_EQ(P::inputWord(), 0u);
  P::present();  // no window messages were processed in between
  EXPECT_EQ(P::inputWord(), 0x10u);
}

TEST(ScriptedRun, AnswersAreTakenInOrderByEveryMessageBox) {
  PlatformRun run(
      "1 answer no yes\n"
      "0 answer yes\n"
      "3 answer ok yes\n");
  ASSERT_TRUE(run.started);
  testing::internal::CaptureStderr();
  // Frame 0's answer serves the question asked before the first frame, then frame 1's follow.
  EXPECT_EQ(P::askYesNo("\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0?", "Q"), P::Answer::Yes);
  EXPECT_EQ(P::askYesNo("second", "Q"), P::Answer::No);
  P::showError("an error takes the next answer");
  EXPECT_EQ(P::askYesNo("fourth", "Q"), P::Answer::No) << "nothing queued: No";
  P::present();
  P::processMessages();
  EXPECT_EQ(P::askYesNo("fifth", "Q"), P::Answer::No) << "frame 3's answers are not yet queued";
  P::present();
  EXPECT_EQ(P::askYesNo("asked as frame 2 ends", "Q"), P::Answer::No) << "still frame 2";
  P::processMessages();
  EXPECT_EQ(P::askYesNo("an Ok is no Yes", "Q"), P::Answer::No);
  EXPECT_EQ(P::askYesNo("seventh", "Q"), P::Answer::Yes);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Q: \xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0?"), std::string::npos) << "in UTF-8: " << said;
  EXPECT_NE(said.find("an error takes the next answer"), std::string::npos);
}

TEST(ScriptedRun, QuitEndsTheRunOnceItsFrameIsPresented) {
  PlatformRun run("4 quit\n9 quit\n");
  ASSERT_TRUE(run.started);
  for (int presented = 0; presented < 4; ++presented) {
    EXPECT_EQ(P::processMessages(), 0) << presented << " presented";
    P::present();
  }
  EXPECT_EQ(P::processMessages(), -1);
  EXPECT_EQ(P::processMessages(), -1) << "closing stays closed";
}

TEST(ScriptedRun, DumpsAppendOneJsonLinePerFrameAskedFor) {
  PlatformRun run(
      "2 dump {dir}/state.jsonl\n"
      "3 dump {dir}/state.jsonl\n"
      "5 dump {dir}/deeper/other.jsonl\n");
  ASSERT_TRUE(run.started);
  int scene = 0;
  P::setStateDumpSource([&] { return "\"scene\":" + std::to_string(scene) + ",\"name\":\"title\""; });
  for (scene = 1; scene <= 4; ++scene) P::present();
  P::setStateDumpSource(nullptr);
  P::present();
  EXPECT_EQ(readText(run.dir.path() / "state.jsonl"),
            "{\"frame\":2,\"scene\":2,\"name\":\"title\"}\n"
            "{\"frame\":3,\"scene\":3,\"name\":\"title\"}\n");
  EXPECT_EQ(readText(run.dir.path() / "deeper/other.jsonl"), "{\"frame\":5}\n");
}

TEST(ScriptedRun, ScreenshotIsTheLogicalPictureOfItsFrame) {
  PlatformRun run("2 screenshot {dir}/shots/two.png\n");
  ASSERT_TRUE(run.started);
  P::setClearColour(255, 0, 0);
  P::clearScreen();
  P::present();
  P::setClearColour(0, 117, 117);
  P::clearScreen();
  P::drawBox(10, 10, 20, 20, P::rgb(255, 255, 255), true);
  P::present();
  P::clearScreen();  // frame 3 must not reach the picture of frame 2
  P::present();
  const Picture shot((run.dir.path() / "shots/two.png").string());
  ASSERT_EQ(shot.w, 1366);
  ASSERT_EQ(shot.h, 768);
  EXPECT_EQ(shot.at(0, 0), 0x007575u);
  EXPECT_EQ(shot.at(1365, 767), 0x007575u);
  EXPECT_EQ(shot.at(10, 10), 0xFFFFFFu);
  EXPECT_EQ(shot.at(19, 19), 0xFFFFFFu);
  EXPECT_EQ(shot.at(20, 20), 0x007575u) << "the box's second corner is outside it";
}

struct KeyCase {
  const char* name;
  std::string keys;  // pressed on frame 1
  uint32_t beforeRebinding, afterRebinding;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyBindings : public testing::TestWithParam<KeyCase> {};

// The game's own rebinding at start-up.
void bindLikeTheGame() {
  P::bindKeys(0x10, P::Key::Z, P::Key::Space);
  P::bindKeys(0x800);
  P::bindKeys(0x2000, P::Key::Enter);
  P::bindKeys(0x80000000, P::Key::Up);
  P::bindKeys(0x8);
}

TEST_P(KeyBindings, KeysSetTheirBits) {
  TempDir dir;
  ASSERT_TRUE(startWith(dir, "1 press " + GetParam().keys + "\n"));
  Ostrel::Platform::Sdl::resetKeyBindings();
  EXPECT_EQ(P::inputWord(), GetParam().beforeRebinding);
  bindLikeTheGame();
  EXPECT_EQ(P::inputWord(), GetParam().afterRebinding);
  Ostrel::Platform::Sdl::resetKeyBindings();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyBindings,
    testing::Values(KeyCase{"DownArrow", "Down", 0x1, 0x1}, KeyCase{"Pad2", "Pad2", 0x1, 0x1},
                    KeyCase{"LeftKeys", "Left Pad4", 0x2, 0x2}, KeyCase{"RightKeys", "Right Pad6", 0x4, 0x4},
                    KeyCase{"UpArrow", "Up", 0x8, 0x80000000}, KeyCase{"Pad8", "Pad8", 0x8, 0},
                    KeyCase{"Z", "Z", 0x10, 0x10}, KeyCase{"Space", "Space", 0x2000, 0x10},
                    KeyCase{"Enter", "Enter", 0, 0x2000}, KeyCase{"XCA", "X C A", 0xE0, 0xE0},
                    KeyCase{"SDQ", "S D Q", 0x700, 0x700}, KeyCase{"W", "W", 0x800, 0},
                    KeyCase{"Escape", "Escape", 0x1000, 0x1000}, KeyCase{"Unbound", "F1 M", 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(KeyBinding, ABindingOfSeveralBitsAtOnceIsRefused) {
  TempDir dir;
  ASSERT_TRUE(startWith(dir, "1 press Z\n1 input 0x40000000\n"));
  Ostrel::Platform::Sdl::resetKeyBindings();
  P::bindKeys(0x30, P::Key::Z);  // Z must never end up on two bits
  EXPECT_EQ(P::inputWord(), 0x40000010u) << "the script's input word is ORed in";
  P::bindKeys(0x20, P::Key::Z, -1, 300);  // an out-of-range key is an empty slot
  EXPECT_EQ(P::inputWord(), 0x40000020u);
  Ostrel::Platform::Sdl::resetKeyBindings();
}

}  // namespace
