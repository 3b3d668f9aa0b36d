// Where the window goes on a desktop: inside the usable area with its frame, the picture's aspect
// kept, scaled down only when it must be.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/sdl/backend.h"

namespace {

using Ostrel::Platform::ScreenHeight;
using Ostrel::Platform::ScreenWidth;
using Ostrel::Platform::Sdl::fitWindowInto;
using Ostrel::Platform::Sdl::WindowArea;
using Ostrel::Platform::Sdl::WindowFrame;

TEST(WindowFit, TheFramedWindowLiesInsideTheUsableAreaWithThePicturesAspect) {
  struct Case {
    const char* what;
    WindowArea usable;
    WindowFrame frame;
    WindowArea expected;
  } cases[] = {
      // The picture's own size fits a large desktop and is never blown up.
      {"large desktop", {0, 0, 1920, 1080}, {24, 1, 1, 1}, {277, 167, 1366, 768}},
      // A 1366 x 768 screen with a title bar: the bar's 24 pixels come off the height.
      {"title bar", {0, 0, 1366, 768}, {24, 1, 1, 1}, {22, 24, 1321, 743}},
      // ... and a panel at the bottom takes more.
      {"title bar and panel", {0, 0, 1366, 728}, {24, 1, 1, 1}, {58, 24, 1250, 703}},
      // A panel at the top and one at the left move the area's origin.
      {"panels top and left", {48, 32, 1318, 736}, {20, 2, 2, 2}, {72, 52, 1269, 714}},
      // No frame at all (a window manager without decorations, or not yet known).
      {"no frame", {0, 0, 1366, 768}, {0, 0, 0, 0}, {0, 0, 1366, 768}},
      // A narrow screen limits the width instead.
      {"narrow", {0, 0, 1024, 768}, {24, 1, 1, 1}, {1, 108, 1022, 574}},
  };
  for (const Case& c : cases) {
    const WindowArea got = fitWindowInto(c.usable, c.frame, ScreenWidth, ScreenHeight);
    EXPECT_EQ(got.w, c.expected.w) << c.what;
    EXPECT_EQ(got.h, c.expected.h) << c.what;
    EXPECT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_EQ(got.y, c.expected.y) << c.what;
    // Whatever the numbers, the frame stays inside the area and the aspect within a pixel.
    EXPECT_GE(got.x - c.frame.left, c.usable.x) << c.what;
    EXPECT_GE(got.y - c.frame.top, c.usable.y) << c.what;
    EXPECT_LE(got.x + got.w + c.frame.right, c.usable.x + c.usable.w) << c.what;
    EXPECT_LE(got.y + got.h + c.frame.bottom, c.usable.y + c.usable.h) << c.what;
    EXPECT_NEAR(double(got.w) / got.h, double(ScreenWidth) / ScreenHeight, 2.0 / got.h) << c.what;
  }
}

TEST(WindowFit, AnAreaTooSmallForTheFrameGivesNoPlace) {
  const WindowArea got = fitWindowInto({0, 0, 10, 10}, {24, 1, 1, 1}, ScreenWidth, ScreenHeight);
  EXPECT_EQ(got.w, 0);
  EXPECT_EQ(got.h, 0);
}

}  // namespace
