// The game without a display or a sound device: the window opens on SDL's dummy drivers and
// questions answer No without showing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness.h"

using namespace PlatformTest;

namespace {

TEST(Headless, EverythingRunsAndQuestionsAnswerNo) {
  PlatformRun run;
  ASSERT_TRUE(run.started);
  P::setWindowTitle("\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0");
  P::setMouseVisible(false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(P::askYesNo("Full screen?", "Question"), P::Answer::No);
  P::showError("FileOpenErr : data/gph/graph.png");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Question: Full screen?"), std::string::npos) << said;
  EXPECT_NE(said.find("FileOpenErr : data/gph/graph.png"), std::string::npos) << said;
  const int64_t before = P::micros();
  for (int frame = 0; frame < 3; ++frame) {
    P::clearScreen();
    P::drawText(10, 10, "Ostrel", P::rgb(255, 255, 255));
    P::present();
    EXPECT_EQ(P::processMessages(), 0);
  }
  P::sleepMs(20);
  EXPECT_GE(P::micros() - before, 20000) << "without a script the clock is the real one";
}

TEST(Headless, NoSoundDeviceIsOneLineOfTheGamesOwn) {
  TempDir dir;
  ASSERT_TRUE(startWith(dir, ""));
  // ALSA itself, not SDL's silent driver: on a machine without a sound card it fails.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  const int opened = P::initialise();
  const std::string said = testing::internal::GetCapturedStderr();
  P::shutdown();
  useDummyDrivers();
  ASSERT_EQ(opened, 0);
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
  if (said.find("No sound") == std::string::npos) GTEST_SKIP() << "this machine has a sound device";
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(Headless, InitialiseAndShutdownCanBeRepeated) {
  for (int round = 0; round < 2; ++round) {
    PlatformRun run;
    ASSERT_TRUE(run.started) << round;
    EXPECT_EQ(P::initialise(), 0) << "a second initialise keeps the open window";
  }
}

}  // namespace
