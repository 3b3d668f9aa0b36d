// Drawing, checked on the pixels of a scripted screenshot: boxes, lines, small discs, images with
// blending and brightness, sub-images, and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "harness.h"

using namespace PlatformTest;

namespace {

// Screenshot pixels are compared as 0xRRGGBB with no alpha byte, so pure red reads 0xFF0000.
constexpr uint32_t White = 0xFFFFFF, Black = 0x000000;

// Draws one frame on black and returns its screenshot.
Picture drawFrame(PlatformRun& run, const std::function<void()>& draw) {
  // Clearing to black first makes every untouched pixel read as Black. The present call is what
  // lets the run's script line save frame.png, which is read back only after it.
  P::setClearColour(0, 0, 0);
  P::clearScreen();
  draw();
  P::present();
  return Picture(run.dir / "frame.png");
}

// Each test gets its own PlatformRun. SetUp stops the test at once if the platform failed to
// start, so no draw call runs without a window.
class Drawing : public testing::Test {
 protected:
  PlatformRun run{"1 screenshot {dir}/frame.png\n"};
  void SetUp() override { ASSERT_TRUE(run.started); }
};

// A box from (10,10) to (20,20) covers columns and rows 10 to 19 only. The outline case lights its
// border at 30 and 39, never at 40.
TEST_F(Drawing, BoxesLeaveOutTheirSecondCorner) {
  const Picture p = drawFrame(run, [] {
    P::drawBox(10, 10, 20, 20, P::rgb(255, 255, 255), true);
    P::drawBox(30, 10, 40, 20, P::rgb(255, 255, 255), false);
  });
  EXPECT_EQ(p.at(10, 10), White);
  EXPECT_EQ(p.at(19, 19), White);
  EXPECT_EQ(p.at(20, 19), Black);
  EXPECT_EQ(p.at(19, 20), Black);
  EXPECT_EQ(p.at(9, 10), Black);
  EXPECT_EQ(p.at(30, 10), White);
  EXPECT_EQ(p.at(39, 19), White);
  EXPECT_EQ(p.at(35, 15), Black) << "an outline is hollow";
  EXPECT_EQ(p.at(40, 15), Black);
}

// The end point is always left out, whichever way the line runs. For 20→10 on row 60, pixels 20
// down to 11 are lit and 10 stays dark.
TEST_F(Drawing, LinesLeaveOutTheirEndPoint) {
  const Picture p = drawFrame(run, [] {
    P::drawLine(10, 50, 20, 50, P::rgb(255, 255, 255));
    P::drawLine(20, 60, 10, 60, P::rgb(255, 255, 255));
    P::drawLine(30, 30, 30, 40, P::rgb(255, 255, 255));
    P::drawLine(50, 30, 54, 34, P::rgb(255, 255, 255));
    // The last argument is a thickness of 4. The checks only pin rows 99 and 101 lit and rows 96
    // and 104 dark around row 100.
    P::drawLine(100, 100, 140, 100, P::rgb(255, 255, 255), 4);
  });
  EXPECT_EQ(p.at(10, 50), White);
  EXPECT_EQ(p.at(19, 50), White);
  EXPECT_EQ(p.at(20, 50), Black);
  EXPECT_EQ(p.at(20, 60), White) << "drawn from right to left";
  EXPECT_EQ(p.at(11, 60), White);
  EXPECT_EQ(p.at(10, 60), Black);
  EXPECT_EQ(p.at(30, 39), White);
  EXPECT_EQ(p.at(30, 40), Black);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.at(50 + i, 30 + i), White) << i;
  EXPECT_EQ(p.at(54, 34), Black);
  EXPECT_EQ(p.at(120, 99), White) << "a thick line covers rows on both sides";
  EXPECT_EQ(p.at(120, 101), White);
  EXPECT_EQ(p.at(120, 96), Black);
  EXPECT_EQ(p.at(120, 104), Black);
}

// Row i, column j of rows is the pixel at (197 + j, 197 + i), so the centre (200,200) is row 3,
// column 3.
struct DiscCase {
  const char* name;
  int radius;
  bool filled;
  std::vector<std::string> rows;  // 7 x 7 around the centre, '#' lit
};

// Without this, gtest would print each parameter as raw bytes in failure messages. With it, the
// case name is printed instead.
void PrintTo(const DiscCase& c, std::ostream* os) {
  *os << c.name;
}

// This fixture has no SetUp, so the test asserts run.started itself before drawing.
class Discs : public testing::TestWithParam<DiscCase> {
 protected:
  PlatformRun run{"1 screenshot {dir}/frame.png\n"};
};

// The stars are discs of radius 0, 1 and 2: they must look round at these sizes.
TEST_P(Discs, SmallCirclesLookRound) {
  ASSERT_TRUE(run.started);
  const auto& c = GetParam();
  const Picture p =
      drawFrame(run, [&] { P::drawCircle(200, 200, c.radius, P::rgb(255, 255, 255), c.filled); });
  std::vector<std::string> rows;
  for (int y = 197; y <= 203; ++y) {
    std::string row;
    // '?' marks any pixel that is neither pure white nor black. A blended or anti-aliased edge
    // pixel therefore fails the comparison.
    for (int x = 197; x <= 203; ++x) row += p.at(x, y) == White ? '#' : p.at(x, y) == Black ? '.' : '?';
    rows.push_back(row);
  }
  EXPECT_EQ(rows, c.rows);
}

// The generator names each instance after the case's name field, so those names must be unique and
// valid as gtest test names.
INSTANTIATE_TEST_SUITE_P(
    Radii, Discs,
    testing::Values(
        DiscCase{
            "Dot", 0, true, {".......", ".......", ".......", "...#...", ".......", ".......", "......."}},
        DiscCase{
            "Plus", 1, true, {".......", ".......", "...#...", "..###..", "...#...", ".......", "......."}},
        DiscCase{
            "Round", 2, true, {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."}},
        DiscCase{
            "Ring", 2, false, {".......", "..###..", ".##.##.", ".#...#.", ".##.##.", "..###..", "......."}}),
    [](const auto& info) { return info.param.name; });

// A small picture for the image tests: left half red, right half green, the bottom-right pixel
// blue but fully transparent.
std::string writeImage(const TempDir& dir) {
  // The pitch is in bytes; dividing by 4 turns it into a stride of uint32_t pixels.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = x < 4 ? 0xFFFF0000 : 0xFF00FF00;
  // This pixel has alpha 0 and blue 255. Drawing with transparency shows nothing here, while an
  // opaque draw shows pure blue.
  static_cast<uint32_t*>(s->pixels)[3 * s->pitch / 4 + 7] = 0x000000FF;
  const std::string path = dir / "image.png";
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

// The last drawImage argument picks transparency. With true, the zero-alpha pixel at (17,13)
// leaves black; with false, (37,13) shows the blue stored under it.
TEST_F(Drawing, ImagesTakeTransparencyBlendingAndBrightness) {
  const int image = P::loadImage(writeImage(run.dir).c_str());
  ASSERT_GE(image, 0);
  int w = 0, h = 0;
  EXPECT_EQ(P::imageSize(image, &w, &h), 0);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 4);
  const Picture p = drawFrame(run, [&] {
    P::drawImage(10, 10, image, true);
    P::drawImage(30, 10, image, false);
    // A red factor of 128 scales red 255 to about 128 and leaves green at 255. It is set back to
    // 255 before the next draw so later images are not dimmed.
    P::setDrawBrightness(128, 255, 255);
    P::drawImage(50, 10, image, true);
    P::setDrawBrightness(255, 255, 255);
    // The blend mode persists across calls, so the box at (90,10) is halved too. It is switched
    // back to None before the last image so that image draws at full strength.
    P::setBlendMode(P::Blend::Alpha, 128);
    P::drawImage(70, 10, image, true);
    P::drawBox(90, 10, 100, 20, P::rgb(255, 255, 255), true);
    P::setBlendMode(P::Blend::None, 255);
    P::drawImage(110, 10, image, true);
  });
  EXPECT_EQ(p.at(10, 10), 0xFF0000u);
  EXPECT_EQ(p.at(17, 12), 0x00FF00u);
  EXPECT_EQ(p.at(17, 13), Black) << "a transparent pixel leaves what was there";
  EXPECT_EQ(p.at(37, 13), 0x0000FFu) << "an opaque draw copies the pixel as it is";
  EXPECT_NEAR(p.red(50, 10), 128, 2) << "brightness multiplies the image";
  EXPECT_EQ(p.at(57, 12), 0x00FF00u);
  EXPECT_NEAR(p.red(70, 10), 128, 2) << "alpha blending halves an image";
  EXPECT_NEAR(p.green(95, 15), 128, 2) << "and a box drawn later under the same blend mode";
  EXPECT_EQ(p.at(110, 10), 0xFF0000u) << "blending off draws at full strength again";
}

TEST_F(Drawing, SubImagesAndGridsShowTheirRectangle) {
  const std::string path = writeImage(run.dir);
  const int image = P::loadImage(path.c_str());
  const int right = P::subImage(4, 0, 4, 4, image);
  // The offsets are relative to right, so corner covers source columns 5 and 6 and rows 1 and 2,
  // all green, and is 2 x 2 (w*10+h = 22).
  const int corner = P::subImage(1, 1, 2, 2, right);  // a sub-image of a sub-image
  int frames[3];
  // The cells are 4 wide and 2 high over the 8 x 4 file, read across then down. Frame 0 sits at
  // (0,0), frame 1 at (4,0) and frame 2 at (0,2).
  ASSERT_EQ(P::loadImageGrid(path.c_str(), 3, 2, 2, 4, 2, frames), 0);
  int w = 0, h = 0;
  P::imageSize(corner, &w, &h);
  EXPECT_EQ(w * 10 + h, 22);
  // Columns 6 to 9 pass the source's width of 8, so no handle is given.
  EXPECT_EQ(P::subImage(6, 0, 4, 4, image), -1) << "a rectangle reaching outside its source";
  P::releaseImage(image);  // its sub-images share its pixels and stay usable
  const Picture p = drawFrame(run, [&] {
    P::drawImage(10, 10, right, true);
    // Stretching from (20,10) to (28,18) gives 8 x 8, with the second corner left out as with
    // boxes.
    P::drawImageStretched(20, 10, 28, 18, corner, true);
    P::drawImage(40, 10, frames[0], true);
    P::drawImage(50, 10, frames[1], true);
    P::drawImage(60, 10, frames[2], true);
    P::drawImage(70, 10, image, true);
  });
  EXPECT_EQ(p.at(10, 10), 0x00FF00u);
  EXPECT_EQ(p.at(14, 10), Black);
  EXPECT_EQ(p.at(24, 14), 0x00FF00u);
  EXPECT_EQ(p.at(28, 14), Black) << "stretched to 8 x 8, no more";
  EXPECT_EQ(p.at(40, 10), 0xFF0000u) << "grid frame 0 is the top-left cell";
  EXPECT_EQ(p.at(50, 10), 0x00FF00u) << "frame 1 is the next cell across";
  EXPECT_EQ(p.at(60, 10), 0xFF0000u) << "frame 2 starts the second row";
  EXPECT_EQ(p.at(63, 11), 0xFF0000u);
  EXPECT_EQ(p.at(70, 10), Black) << "a released image draws nothing";
}

// The arguments are the centre, a scale and an angle in radians. At scale 2 the image is 16 x 8
// around (100,100), spanning x 92..107 and y 96..103, so (100,95) is outside. The quarter turn
// makes it 8 x 16, so (193,100) is outside.
TEST_F(Drawing, RotatedImagesTurnClockwiseAroundTheirCentre) {
  const int image = P::loadImage(writeImage(run.dir).c_str());
  const Picture p = drawFrame(run, [&] {
    P::drawImageRotated(100, 100, 2.0, std::numbers::pi, image, true);
    P::drawImageRotated(200, 100, 2.0, std::numbers::pi / 2, image, true);
    // The extra true mirrors the image. At scale 1 the 8 x 4 image spans x 296..303, and the
    // usually red x=297 shows green.
    P::drawImageRotated(300, 100, 1.0, 0, image, true, true);
  });
  // Turned half round: green on the left, red on the right; 16 x 8 pixels.
  EXPECT_EQ(p.at(93, 100), 0x00FF00u);
  EXPECT_EQ(p.at(106, 100), 0xFF0000u);
  EXPECT_EQ(p.at(100, 95), Black);
  // A quarter turn clockwise: the red left half goes to the top.
  EXPECT_EQ(p.at(200, 93), 0xFF0000u);
  EXPECT_EQ(p.at(200, 106), 0x00FF00u);
  EXPECT_EQ(p.at(193, 100), Black);
  EXPECT_EQ(p.at(297, 98), 0x00FF00u) << "mirrored";
}

// This searches the half-open rectangle [x1,x2) × [y1,y2) and stops at the first matching pixel.
bool anyPixel(const Picture& p, int x1, int y1, int x2, int y2, const std::function<bool(uint32_t)>& test) {
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (test(p.at(x, y))) return true;
  return false;
}

TEST_F(Drawing, TextIsDrawnPlainOrEdgedLineByLine) {
  P::setFontSize(32);
  P::setFontType(P::FontPlain);
  const int width = P::textWidth("HH");
  auto white = [](uint32_t c) { return c == White; };
  auto red = [](uint32_t c) { return c == 0xFF0000; };
  const Picture p = drawFrame(run, [&] {
    P::drawText(100, 100, "HH", P::rgb(255, 255, 255));
    P::setFontType(P::FontEdged);
    P::drawText(300, 100, "HH", P::rgb(255, 255, 255), P::rgb(255, 0, 0));
    P::setFontType(P::FontPlain);
    P::drawText(500, 100, "H\n\nH", P::rgb(255, 255, 255));
    P::setBlendMode(P::Blend::Alpha, 128);
    P::drawText(700, 100, "HH", P::rgb(255, 255, 255));
    P::setBlendMode(P::Blend::None, 255);
  });
  EXPECT_TRUE(anyPixel(p, 100, 100, 100 + width, 132, white));
  EXPECT_FALSE(anyPixel(p, 0, 0, 100, 768, [](uint32_t c) { return c != Black; })) << "nothing left of x";
  EXPECT_FALSE(anyPixel(p, 0, 0, 1366, 99, [](uint32_t c) { return c != Black; })) << "nothing above y";
  // The check stops 2 pixels short of x=300, where the edged text's outline may reach, as the red
  // search from 298 allows.
  EXPECT_FALSE(anyPixel(p, 100 + width + 1, 100, 300 - 2, 200, [](uint32_t c) { return c != Black; }));
  EXPECT_TRUE(anyPixel(p, 300, 100, 300 + width, 132, white));
  EXPECT_TRUE(anyPixel(p, 298, 98, 302 + width, 134, red)) << "edged letters have an outline";
  EXPECT_FALSE(anyPixel(p, 100, 100, 100 + width, 132, red));
  EXPECT_TRUE(anyPixel(p, 500, 100, 540, 132, white));
  EXPECT_FALSE(anyPixel(p, 500, 134, 540, 164, white)) << "the empty second line";
  EXPECT_TRUE(anyPixel(p, 500, 164, 540, 196, white)) << "the third line, two sizes down";
  EXPECT_FALSE(anyPixel(p, 700, 100, 700 + width, 132, white)) << "blending applies to text";
  // At half alpha over black, white text has a red channel near 128. It is never pure white, yet
  // still above 100.
  EXPECT_TRUE(anyPixel(p, 700, 100, 700 + width, 132, [](uint32_t c) { return (c >> 16) > 100; }));
}

// Each bad handle must be ignored with no effect. The handles are -1, a released handle and one
// never given out.
TEST_F(Drawing, BadHandlesDoNothing) {
  const int released = P::loadImage(writeImage(run.dir).c_str());
  P::releaseImage(released);
  // The 7s show that a failed grid load overwrites every requested slot with -1.
  int grid[4] = {7, 7, 7, 7};
  EXPECT_EQ(P::loadImageGrid((run.dir / "absent.png").c_str(), 4, 2, 2, 4, 4, grid), -1);
  for (int h : grid) EXPECT_EQ(h, -1);
  EXPECT_EQ(P::loadImage((run.dir / "absent.png").c_str()), -1);
  EXPECT_EQ(P::loadImage(nullptr), -1);
  const Picture p = drawFrame(run, [&] {
    for (int bad : {-1, released, 99999}) {
      int w = 5, h = 5;
      EXPECT_EQ(P::imageSize(bad, &w, &h), -1);
      // Both sizes start at 5; a sum of 0 shows that a failed lookup zeroes them rather than
      // leaving them as they were.
      EXPECT_EQ(w + h, 0);
      EXPECT_EQ(P::subImage(0, 0, 1, 1, bad), -1);
      P::drawImage(0, 0, bad, true);
      P::drawImageF(1.5f, 0, bad, false);
      P::drawImageStretched(0, 0, 100, 100, bad, true);
      P::drawImageRotated(50, 50, 2, 1, bad, true, true);
      P::releaseImage(bad);
      EXPECT_EQ(P::loadSound(nullptr, 3), -1);
      EXPECT_EQ(P::duplicateSound(bad, 3), -1);
      P::playSound(bad);
      P::setSoundVolume(bad, 100);
      P::stopSound(bad);
      EXPECT_EQ(P::isSoundPlaying(bad), -1);
      P::releaseSound(bad);
    }
  });
  // Every pixel of the frame must still be the black clear colour, so none of the calls above drew
  // anything.
  EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), Black), long(p.pixels.size()));
}

}  // namespace
