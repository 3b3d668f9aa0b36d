// Shutter and fade timing, their sounds and the music volume that follows them.
#include "core/transition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fake/fake_platform.h"

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;

namespace {

// Tests Transition's shutter and fade covers on the fake platform, which gives a settable clock
// and records sounds and draws. The fixture loads the close and open sounds into the transition,
// and plays() counts the Play operations on one handle. Each test drives update() and reads
// progress, direction and musicVolume(); the restore test checks snapshot() by running a restored
// twin alongside the original.
class TransitionTest : public testing::Test {
 protected:
  void SetUp() override {
    Fake::reset();
    Fake::setSoundsLoad(true);
    t.closeSound = Platform::loadSound("close.ogg", 3);
    t.openSound = Platform::loadSound("open.ogg", 3);
  }
  int plays(int handle) const {
    int n = 0;
    for (const auto& s : Fake::sounds())
      if (s.op == Fake::SoundOp::Play && s.handle == handle) ++n;
    return n;
  }
  Transition t;
};

TEST_F(TransitionTest, ShutterClosesIn62UpdatesAndRestsOnThe63rd) {
  t.start(Transition::Shutter);
  std::vector<float> steps;
  float before = 0;
  int reached = 0;
  for (int i = 1; i <= 63; ++i) {
    t.update();
    // Keeps the first four step sizes; each is about 0.94 of the one before: 41, 38.6, 36.3, 34.2.
    if (i <= 4) steps.push_back(t.shutterProgress() - before);
    before = t.shutterProgress();
    // Progress reaches ShutterClosed on the 62nd update, while the direction turns to AtRest only
    // on the 63rd.
    if (!reached && t.shutterProgress() == Transition::ShutterClosed) reached = i;
    if (i == 62) {
      EXPECT_EQ(t.direction, Transition::Closing);
    }
  }
  EXPECT_EQ(reached, 62);
  EXPECT_EQ(t.direction, Transition::AtRest);
  EXPECT_FLOAT_EQ(steps[0], 41.0f);
  EXPECT_NEAR(steps[1], 38.6f, 0.05f);
  EXPECT_NEAR(steps[2], 36.3f, 0.05f);
  EXPECT_NEAR(steps[3], 34.2f, 0.05f);
  EXPECT_EQ(plays(t.closeSound), 1);
  EXPECT_EQ(t.musicVolume(), 0);
}

TEST_F(TransitionTest, ShutterOpeningWaits300MsThenEasesOutWithItsSound) {
  Fake::setMillis(1000);
  t.start(Transition::Shutter);
  while (t.direction != Transition::AtRest) t.update();
  // closedAt is the clock when the shutter closed, 1000 here because the clock never moved.
  EXPECT_EQ(t.closedAt, 1000);

  t.direction = Transition::Opening;
  // 299 ms after closing, the shutter must not move yet.
  Fake::setMillis(1299);
  t.update();
  EXPECT_EQ(t.shutterProgress(), Transition::ShutterClosed) << "moved before 300 ms";
  EXPECT_EQ(plays(t.openSound), 0);

  Fake::setMillis(1300);
  int moving = 0;
  float before = t.shutterProgress();
  std::vector<float> steps;
  while (t.direction == Transition::Opening) {
    t.update();
    if (t.direction == Transition::Opening) {
      ++moving;
      if (steps.size() < 3) steps.push_back(before - t.shutterProgress());
      before = t.shutterProgress();
    }
  }
  EXPECT_EQ(moving, 66);
  // While opening, each step grows by about 1.06 over the last: 1.0, 1.06, 1.12.
  EXPECT_FLOAT_EQ(steps[0], 1.0f);
  EXPECT_NEAR(steps[1], 1.06f, 0.005f);
  EXPECT_NEAR(steps[2], 1.12f, 0.005f);
  EXPECT_EQ(plays(t.openSound), 1);
  // Fully open, the music is back at 255; fully closed, it was 0.
  EXPECT_EQ(t.musicVolume(), 255);
}

TEST_F(TransitionTest, FadeTakes34FramesSilentlyAndScalesTheVolume) {
  t.start(Transition::Fade);
  int frames = 0;
  while (t.direction != Transition::AtRest) {
    t.update();
    ++frames;
  }
  EXPECT_EQ(frames, 34);
  EXPECT_EQ(t.fadeProgress(), Transition::FadeOpaque);
  EXPECT_TRUE(Fake::sounds().empty());
  t.setFadeProgress(250);
  // 250, half of the 500 that silences the music, gives 128 of 255.
  EXPECT_EQ(t.musicVolume(), 128);
  t.setFadeProgress(500);
  EXPECT_EQ(t.musicVolume(), 0);
}

TEST_F(TransitionTest, RestartingAShutterWhileItOpensStartsOverWithNewColours) {
  t.start(Transition::Shutter);
  while (t.direction != Transition::AtRest) t.update();
  t.direction = Transition::Opening;
  // The clock is far past closedAt, so the 300 ms wait is over and the ten updates move the
  // shutter.
  Fake::setMillis(100000);
  for (int i = 0; i < 10; ++i) t.update();
  t.start(Transition::Shutter);
  EXPECT_EQ(t.shutterProgress(), 0.0f);
  EXPECT_EQ(t.direction, Transition::Closing);
  // The new colours lie in 0 to 13.
  EXPECT_GE(t.leftColour, 0);
  EXPECT_LT(t.leftColour, 14);
  EXPECT_LT(t.rightColour, 14);
}

TEST_F(TransitionTest, FadeDrawsABlackVeilWithItsAlphaAndSwitchesBlendingOff) {
  t.kind = Transition::Fade;
  t.setFadeProgress(250);
  t.draw();
  const auto& d = Fake::draws();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1].op, Fake::Op::Box);
  // A fade progress of 250 draws the veil at alpha 127.
  EXPECT_EQ(d[1].blendParam, 127);
  // The box spans the whole 1366 by 768 screen.
  EXPECT_EQ(d[1].x2, 1366);
  EXPECT_EQ(d[1].y2, 768);
  // The third draw turns blending off again.
  EXPECT_EQ(d[2].blend, Platform::Blend::None);
}

// A cover restored from a snapshot goes on as the original, for both kinds and both directions:
// the progress comes back to the bit, whichever way its kind reads it.
TEST_F(TransitionTest, ARestoredCoverGoesOnAsTheOriginal) {
  struct Case {
    const char* name;
    Transition::Kind kind;
    int updatesBefore;
    bool thenOpen;
  };
  const Case cases[] = {{"shutter closing", Transition::Shutter, 7, false},
                        {"shutter opening", Transition::Shutter, 70, true},
                        {"fade closing", Transition::Fade, 9, false},
                        {"fade opening", Transition::Fade, 40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fake::setMillis(1000);
    Transition original;
    original.start(c.kind);
    for (int i = 0; i < c.updatesBefore; ++i) original.update();
    if (c.thenOpen) {
      original.direction = Transition::Opening;
      // The clock jumps one second past the close, beyond the shutter's 300 ms wait, so the three
      // updates move it.
      Fake::setMillis(2000);
      for (int i = 0; i < 3; ++i) original.update();
    }
    Transition restored;
    restored.restore(original.snapshot());
    // Each of the 80 paired updates is compared at once, so the first step where the two part is
    // named by its index.
    for (int i = 0; i < 80; ++i) {
      original.update();
      restored.update();
      ASSERT_EQ(restored.direction, original.direction) << i;
      ASSERT_EQ(restored.musicVolume(), original.musicVolume()) << i;
      if (c.kind == Transition::Shutter)
        ASSERT_EQ(restored.shutterProgress(), original.shutterProgress()) << i;
      else
        ASSERT_EQ(restored.fadeProgress(), original.fadeProgress()) << i;
    }
    EXPECT_EQ(restored.leftColour, original.leftColour);
    EXPECT_EQ(restored.rightColour, original.rightColour);
    EXPECT_EQ(restored.closedAt, original.closedAt);
  }
}

}  // namespace
