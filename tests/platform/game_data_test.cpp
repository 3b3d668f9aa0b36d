// Every picture, sound and track in the game folder loads. The art and sound are made beside the
// code, so this checks whatever exists and skips while nothing does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness.h"

using namespace PlatformTest;

namespace {

std::string extensionOf(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

TEST(GameData, EveryPictureAndSoundLoads) {
  PlatformRun run("1 quit\n");
  ASSERT_TRUE(run.started);
  const fs::path data = SourceGameDir / "data";
  int checked = 0;
  if (fs::is_directory(data)) {
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      if (!entry.is_regular_file()) continue;
      const std::string path = entry.path().string();
      const std::string ext = extensionOf(entry.path());
      if (ext == ".png") {
        const int image = P::loadImage(path.c_str());
        int w = 0, h = 0;
        EXPECT_EQ(P::imageSize(image, &w, &h), 0) << path;
        EXPECT_GT(w * h, 0) << path;
        P::releaseImage(image);
        ++checked;
      } else if (ext == ".ogg" || ext == ".mp3") {
        const int sound = P::loadSound(path.c_str(), 1);
        EXPECT_GE(sound, 0) << path;
        P::releaseSound(sound);
        // Tracks are also streamed as music.
        P::playMusic(path.c_str(), false);
        EXPECT_TRUE(P::isMusicPlaying()) << path;
        P::stopMusic();
        ++checked;
      }
    }
  }
  if (checked == 0) GTEST_SKIP() << "no pictures or sounds under " << data;
}

}  // namespace
