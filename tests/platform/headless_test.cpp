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

namespace {

// The window carries the game's own icon, the one the desktop shows for the game; a game folder
// without it still opens its window.
TEST(Headless, TheWindowShowsTheGamesDesktopIcon) {
  const fs::path icon = SourceGameDir / "data/icon.png";
  const fs::path desktop = SourceGameDir / "../dist/icons/64x64/ostrel.png";
  EXPECT_EQ(readText(icon), readText(desktop)) << "the window's icon is not the desktop's";
  ASSERT_FALSE(readText(icon).empty());
  {
    PlatformRun run;
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(Ostrel::Platform::Sdl::windowHasIcon());
  }
  TempDir game;
  fs::create_directories(game.path() / "text");
  fs::create_directories(game.path() / "data");
  setenv("OSTREL_GAME_DIR", game.path().c_str(), 1);
  const char* argv[] = {"ostrel"};
  ASSERT_TRUE(P::startProcess(1, const_cast<char**>(argv)));
  EXPECT_EQ(P::initialise(), 0);
  EXPECT_FALSE(Ostrel::Platform::Sdl::windowHasIcon());
  P::shutdown();
}

}  // namespace
