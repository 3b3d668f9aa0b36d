// A picture a run saved (a screenshot, a golden image), read back through the platform layer as
// 0xRRGGBB pixels; 0 x 0 when the file is not a picture. Its users link ostrel_platform_sdl.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/backend.h"

namespace OstrelTest {

class Picture {
 public:
  explicit Picture(const std::string& path) : pixels(Ostrel::Platform::Sdl::readPictureFile(path, w, h)) {}
  uint32_t at(int x, int y) const { return pixels[std::size_t(y) * w + x]; }
  int red(int x, int y) const { return int(at(x, y) >> 16); }
  int green(int x, int y) const { return int(at(x, y) >> 8 & 255); }
  int blue(int x, int y) const { return int(at(x, y) & 255); }
  int w = 0, h = 0;  // before the pixels, which the constructor reads with them
  std::vector<uint32_t> pixels;
};

// Pixels of a rectangle that differ between two pictures by more than the tolerance in any channel.
inline int differing(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1, int tolerance = 0) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      n += std::abs(a.red(x, y) - b.red(x, y)) > tolerance ||
           std::abs(a.green(x, y) - b.green(x, y)) > tolerance ||
           std::abs(a.blue(x, y) - b.blue(x, y)) > tolerance;
  return n;
}

// True when the run was asked to write its screenshots as the golden images
// (OSTREL_UPDATE_GOLDEN=1).
inline bool updatingGoldens() {
  const char* value = std::getenv("OSTREL_UPDATE_GOLDEN");
  return value && std::string(value) == "1";
}

// A screenshot against its golden image: with `update` the screenshot becomes the golden image;
// otherwise both must be whole screens that differ in at most 100 pixels by more than 8 levels
// (blended letters may round a step or two differently between library builds). Call it in a
// test, which it marks.
inline void expectLikeGolden(const std::filesystem::path& shot, const std::filesystem::path& golden,
                             bool update) {
  if (update) {
    std::filesystem::create_directories(golden.parent_path());
    std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
    return;
  }
  const Picture want(golden.string());
  const Picture got(shot.string());
  ASSERT_EQ(want.w, 1366) << "no golden image " << golden << ": run with OSTREL_UPDATE_GOLDEN=1";
  ASSERT_EQ(got.w, 1366) << "no screenshot " << shot;
  ASSERT_EQ(got.h, want.h);
  EXPECT_LE(differing(want, got, 0, 0, 1366, 768, 8), 100) << golden;
}

}  // namespace OstrelTest
