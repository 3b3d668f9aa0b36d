// Golden images of the scenery drawn by the real SDL backend (software renderer, dummy video): the
// ground, the cloud band, the stratosphere, space with its stars and the game-over view. Each view
// is built from a fresh generator, reset at its height and run for some updates, then compared
// with the PNG beside this file. Set OSTREL_UPDATE_GOLDENS=1 to write this build's pictures as the
// expected ones, then look at them before committing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "scenery/scenery.h"

namespace fs = std::filesystem;
namespace P = Ostrel::Platform;

namespace {

struct View {
  const char* name;
  int32_t viewBottom;
  int updates;  // run after the reset, before the picture is taken
};

const View Views[] = {
    {"ground", 0, 60},             // pale haze over the city
    {"cloud_band", -1000, 2500},   // level 5: clouds and hazy balloons in the blue
    {"stratosphere", -2880, 599},  // level 15: one of level 14's meteorites falling past
    {"space", -5568, 2067},        // level 29: stars, Jupiter and a meteorite shower
    {"game_over", 768, 0},         // below the ground
};

// A channel may differ by this much (blending may round differently on another SDL build) ...
constexpr int ChannelTolerance = 3;
// ... and this many pixels in a million may differ by more.
constexpr int PixelsPerMillion = 50;

class Golden : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/ostrel_scenery_XXXXXX";
    shots = mkdtemp(pattern);
    std::string script;
    for (std::size_t i = 0; i < std::size(Views); ++i)
      script += std::to_string(i + 1) + " screenshot " + (shots / Views[i].name).string() + ".png\n";
    const fs::path scriptFile = shots / "run.script";
    FILE* f = std::fopen(scriptFile.c_str(), "w");
    std::fputs(script.c_str(), f);
    std::fclose(f);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("OSTREL_GAME_DIR", OSTREL_SOURCE_GAME_DIR, 1);
    setenv("OSTREL_SCRIPT", scriptFile.c_str(), 1);
    char program[] = "ostrel";
    char* argv[] = {program};
    started = P::startProcess(1, argv) && P::initialise() == 0;
    unsetenv("OSTREL_SCRIPT");
    if (!started) return;
    // Every view in turn, one presented frame each, as its own fresh scenery.
    for (const View& view : Views) {
      Ostrel::resetRandom();
      auto scenery = std::make_unique<Ostrel::Scenery>();
      scenery->viewBottom = view.viewBottom;
      scenery->resetScenery();
      for (int i = 0; i < view.updates; ++i) scenery->updateScenery();
      P::clearScreen();
      scenery->drawScenery();
      P::present();
    }
  }
  static void TearDownTestSuite() {
    P::shutdown();
    std::error_code ec;
    fs::remove_all(shots, ec);
  }
  static inline fs::path shots;
  static inline bool started = false;
};

TEST_F(Golden, ViewsLookAsBefore) {
  ASSERT_TRUE(started);
  const char* update = std::getenv("OSTREL_UPDATE_GOLDENS");
  const bool rewrite = update && std::string(update) == "1";
  for (const View& view : Views) {
    SCOPED_TRACE(view.name);
    const std::string got = (shots / view.name).string() + ".png";
    const std::string want = std::string(OSTREL_TEST_DIR) + "/" + view.name + ".png";
    if (rewrite) {
      fs::copy_file(got, want, fs::copy_options::overwrite_existing);
      continue;
    }
    int gw = 0, gh = 0, ww = 0, wh = 0;
    const auto have = P::Sdl::readPictureFile(got, gw, gh);
    const auto expected = P::Sdl::readPictureFile(want, ww, wh);
    ASSERT_EQ(gw * 10000 + gh, 1366 * 10000 + 768) << "no screenshot " << got;
    ASSERT_EQ(ww * 10000 + wh, 1366 * 10000 + 768) << "no expected picture: run with OSTREL_UPDATE_GOLDENS=1";
    int off = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < have.size(); ++i) {
      bool differs = false;
      for (int shift : {0, 8, 16})
        differs = differs ||
                  std::abs(int(have[i] >> shift & 255) - int(expected[i] >> shift & 255)) > ChannelTolerance;
      if (!differs) continue;
      if (off++ == 0) {
        firstX = int(i % 1366);
        firstY = int(i / 1366);
      }
    }
    EXPECT_LE(off, int(have.size() * PixelsPerMillion / 1000000))
        << off << " pixels differ, the first at (" << firstX << ", " << firstY << "); the picture is " << got;
  }
  if (rewrite) GTEST_SKIP() << "wrote the expected pictures";
}

}  // namespace
