// Pictures the game makes itself, checked on the pixels of a scripted screenshot: drawing into a
// made image and back onto the screen, and scaled copies with their fading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness.h"

using namespace PlatformTest;

namespace {

constexpr uint32_t Black = 0x000000;

class Cache : public testing::Test {
 protected:
  PlatformRun run{"1 screenshot {dir}/frame.png\n"};
  void SetUp() override { ASSERT_TRUE(run.started); }

  // A 4 x 2 picture: left half opaque red, right half opaque green.
  int redGreen() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = x < 2 ? 0xFFFF0000 : 0xFF00FF00;
    const std::string path = run.dir / "red_green.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return P::loadImage(path.c_str());
  }
};

TEST_F(Cache, DrawsGoIntoAMadeImageUntilTheScreenIsTargetAgain) {
  const int canvas = P::makeImage(20, 10);
  ASSERT_GE(canvas, 0);
  int w = 0, h = 0;
  P::imageSize(canvas, &w, &h);
  EXPECT_EQ(w * 100 + h, 2010);
  const int loaded = redGreen();
  P::setClearColour(0, 0, 0);
  P::clearScreen();
  P::setDrawTarget(canvas);
  P::drawBox(0, 0, 10, 10, P::rgb(0, 0, 255), true);
  P::setDrawTarget(loaded);  // a loaded picture cannot take draws: they stay in the canvas
  P::drawBox(10, 0, 20, 5, P::rgb(255, 255, 0), true);
  P::setDrawTarget(-1);
  P::drawBox(0, 0, 5, 5, P::rgb(255, 255, 255), true);  // on the screen, not in the canvas
  P::drawImage(100, 100, canvas, true);
  P::present();
  const Picture p(run.dir / "frame.png");
  EXPECT_EQ(p.at(2, 2), 0xFFFFFFu);
  EXPECT_EQ(p.at(7, 2), Black) << "the canvas's draws did not reach the screen";
  EXPECT_EQ(p.at(100, 100), 0x0000FFu);
  EXPECT_EQ(p.at(115, 102), 0xFFFF00u);
  EXPECT_EQ(p.at(115, 107), Black) << "the canvas starts transparent";
}

TEST_F(Cache, ScaledCopiesKeepTheirSizeAndFading) {
  const int source = redGreen();
  const int big = P::scaledImage(source, 40, 20);
  const int faded = P::scaledImage(source, 8, 4, 128);
  ASSERT_GE(big, 0);
  ASSERT_GE(faded, 0);
  EXPECT_EQ(P::scaledImage(-1, 8, 4), -1);
  EXPECT_EQ(P::scaledImage(source, 0, 4), -1);
  int w = 0, h = 0;
  P::imageSize(big, &w, &h);
  EXPECT_EQ(w * 100 + h, 4020);
  P::setClearColour(0, 0, 0);
  P::clearScreen();
  // A blend mode and brightness set before do not leak into the copies made now.
  P::setDrawBrightness(0, 0, 0);
  const int plain = P::scaledImage(source, 4, 2);
  P::setDrawBrightness(255, 255, 255);
  P::drawImage(10, 10, big, true);
  P::drawImageStretched(60, 10, 100, 30, source, true);
  P::drawImage(10, 40, faded, true);
  P::drawImage(10, 60, plain, true);
  P::present();
  const Picture p(run.dir / "frame.png");
  // The copy looks as the picture stretched while drawing does.
  int unlike = 0;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 41; ++x)
      for (int shift : {0, 8, 16})
        unlike +=
            std::abs(int(p.at(10 + x, 10 + y) >> shift & 255) - int(p.at(60 + x, 10 + y) >> shift & 255)) > 2;
  EXPECT_EQ(unlike, 0);
  EXPECT_EQ(p.at(10, 10), 0xFF0000u);
  EXPECT_EQ(p.at(49, 29), 0x00FF00u);
  EXPECT_EQ(p.at(50, 10), Black) << "40 pixels wide, no more";
  EXPECT_NEAR(p.red(10, 40), 128, 2) << "the fading is in the copy's alpha";
  EXPECT_EQ(p.green(10, 40), 0);
  EXPECT_EQ(p.at(10, 60), 0xFF0000u);
}

}  // namespace
