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

namespace {

bool near(uint32_t got, uint32_t want, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(int(got >> shift & 255) - int(want >> shift & 255)) > tolerance) return false;
  return true;
}

TEST_F(Cache, BackgroundLoadingKnowsTheSizeAtOnceAndDrawsTheSamePixels) {
  const int reference = redGreen();  // loaded as usual, for the file
  ASSERT_GE(reference, 0);
  const std::string good = run.dir / "red_green.png";
  const std::string cut = run.dir / "cut.png";
  const std::string text = run.dir / "not_a_picture.png";
  const std::string whole = readText(good);
  writeText(cut, whole.substr(0, whole.size() / 2));  // its header intact, its pixels not
  writeText(text, "just words, no picture at all\n");

  P::loadImagesInBackground(true);
  const int loaded = P::loadImage(good.c_str());
  const int half = P::subImage(2, 0, 2, 2, loaded);
  const int broken = P::loadImage(cut.c_str());
  EXPECT_EQ(P::loadImage(text.c_str()), -1);
  EXPECT_EQ(P::loadImage((run.dir / "missing.png").c_str()), -1);
  EXPECT_EQ(P::subImage(3, 0, 2, 2, loaded), -1) << "reaches outside its source";
  P::loadImagesInBackground(false);
  // Asked for before its source is decoded, as a flying object's picture is in an update.
  const int scaled = P::scaledImage(half, 4, 4);
  ASSERT_GE(loaded, 0);
  ASSERT_GE(scaled, 0);
  ASSERT_GE(half, 0);
  ASSERT_GE(broken, 0) << "only the header is read before the first draw";
  int w = 0, h = 0;
  P::imageSize(loaded, &w, &h);
  EXPECT_EQ(w * 100 + h, 402);

  P::setClearColour(0, 0, 0);
  P::clearScreen();
  P::drawImage(10, 10, loaded, false);
  P::drawImage(20, 10, half, false);
  P::drawImage(30, 10, broken, false);
  P::drawImage(40, 10, scaled, false);
  P::present();
  const Picture p(run.dir / "frame.png");
  EXPECT_EQ(p.at(10, 10), 0xFF0000u);
  EXPECT_EQ(p.at(12, 11), 0x00FF00u);
  EXPECT_EQ(p.at(20, 10), 0x00FF00u) << "the sub-image shows its part of the file";
  EXPECT_EQ(p.at(30, 10), Black) << "a file that cannot be decoded draws nothing";
  EXPECT_EQ(p.at(41, 12), 0x00FF00u) << "the scaled copy of the sub-image, made at its first draw";
  EXPECT_EQ(p.at(44, 12), Black);
}

TEST_F(Cache, ALayerBlendsItsColoursAlreadyMultipliedByTheirAlpha) {
  // A 2 x 2 layer over the screen: each of its pixels covers a quarter of it.
  const int layer = P::makeImage(2, 2);
  ASSERT_GE(layer, 0);
  P::setClearColour(0, 0, 255);
  P::clearScreen();
  P::setDrawTarget(layer);
  P::clearImage(layer);
  P::setBlendMode(P::Blend::Alpha, 128);
  P::drawBox(0, 0, 1, 1, P::rgb(255, 0, 0), true);  // half-transparent red, top left
  P::setBlendMode(P::Blend::None, 255);
  P::drawBox(1, 1, 2, 2, P::rgb(0, 255, 0), true);  // opaque green, bottom right
  P::setDrawTarget(-1);
  P::drawLayer(layer);
  P::present();
  const Picture p(run.dir / "frame.png");
  // Half red over blue; red darkened twice (a layer blended as if its colours were not yet
  // multiplied) would give 0x4000BF.
  EXPECT_PRED3(near, p.at(100, 50), 0x800080u, 3) << std::hex << p.at(100, 50);
  EXPECT_EQ(p.at(1300, 700), 0x00FF00u);
  EXPECT_EQ(p.at(1300, 50), 0x0000FFu) << "a transparent part of the layer leaves the screen as it was";
}

}  // namespace
