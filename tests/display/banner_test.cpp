// The banner's 40 frames: shown, hidden in the middle third, shown again with a second warning;
// a new start over a running banner.
#include "round/banner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/overlays.h"
#include "display_fixture.h"

using namespace Ostrel;
using namespace Ostrel::Testing;

namespace {

// Tests the banner in update-then-draw order on a fake in-game folder: frames() runs a given
// number of frames, clears the fake platform's sound and draw records on each, and notes the
// frames on which the warning sound starts and the picture drawn. A banner lasts 40 frames: it
// shows on frames 1 to 13 and 27 to 39, is hidden between them, and warns on frames 1 and 28.
class BannerTest : public InGameFolder {
 protected:
  void SetUp() override {
    InGameFolder::SetUp();
    // The declared sizes place the pictures; the speed-up picture is 400 by 100.
    Fake::declareImageSize("data/gph/speedup.png", 400, 100);
    Fake::declareImageSize("data/gph/bonus.png", 200, 60);
    banner = std::make_unique<Banner>();
    warn.load("data/se/warn.ogg", 2);
    shown = std::make_unique<OverlayPictures>();
  }

  struct Run {
    std::vector<int> shown, warned;
    std::vector<int> handles;  // the picture drawn on each frame it shows
  };
  // Frames of the banner from the current state on: update, then draw, as play does.
  Run frames(int count) {
    Run run;
    for (int frame = 1; frame <= count; ++frame) {
      // The records are cleared on each frame, so only this frame's sound starts and draws are
      // seen.
      Fake::clearSounds();
      Fake::clearDraws();
      endSounds(warn);
      banner->updateBanner(warn);
      drawBanner(*banner, *shown);
      if (started(warn)) run.warned.push_back(frame);
      for (const auto& d : pictures()) {
        EXPECT_EQ(d.op, Fake::Op::Image);
        // (1366 - 400) / 2 = 483 and (768 - 100) / 2 = 334, so the speed-up picture's size decides
        // the place even when the bonus picture is drawn.
        EXPECT_EQ(d.x, 483) << "frame " << frame;  // the speed-up picture centred, for both kinds
        EXPECT_EQ(d.y, 334) << "frame " << frame;
        EXPECT_TRUE(d.transparent);
        run.shown.push_back(frame);
        run.handles.push_back(d.handle);
      }
    }
    return run;
  }

  // Frames 1-13 and 27-39 of a banner.
  static std::vector<int> visible() {
    std::vector<int> out;
    for (int f = 1; f <= 39; ++f)
      if (f <= 13 || f >= 27) out.push_back(f);
    return out;
  }

  void TearDown() override { warn.release(); }

  std::unique_ptr<Banner> banner;
  SoundList warn;
  std::unique_ptr<OverlayPictures> shown;
};

TEST_F(BannerTest, IdleBannerNeitherCountsNorShows) {
  const Run run = frames(5);
  EXPECT_TRUE(run.shown.empty());
  EXPECT_TRUE(run.warned.empty());
  // Without a start, the counter stays at IdleCounter.
  EXPECT_EQ(banner->counter, Banner::IdleCounter);
}

TEST_F(BannerTest, ShowsForAThirdHidesForAThirdAndWarnsAsItComesBack) {
  banner->startBanner(BannerKind::Speedup);
  const Run run = frames(45);
  EXPECT_EQ(run.shown, visible());
  // The warning starts on frames 1 and 28, and after running past the 40th frame the banner is
  // idle.
  EXPECT_EQ(run.warned, (std::vector<int>{1, 28}));
  EXPECT_EQ(run.handles, std::vector<int>(run.shown.size(), shown->speedup.image));
  EXPECT_TRUE(banner->idle());
}

TEST_F(BannerTest, AStartOnItsThirtiethFrameBeginsAgainWithTheNewKind) {
  banner->startBanner(BannerKind::Speedup);
  const Run before = frames(29);
  EXPECT_EQ(before.warned, (std::vector<int>{1, 28}));
  // Started again after 29 frames, the banner counts from its first frame and draws the bonus
  // picture.
  banner->startBanner(BannerKind::Bonus);
  const Run after = frames(40);
  EXPECT_EQ(after.shown, visible());
  EXPECT_EQ(after.warned, (std::vector<int>{1, 28}));
  EXPECT_EQ(after.handles, std::vector<int>(after.shown.size(), shown->bonus.image));
}

TEST_F(BannerTest, WithoutTheSpeedupPictureNeitherKindShows) {
  Platform::releaseImage(shown->speedup.image);
  // -1 marks the picture as missing.
  shown->speedup.image = -1;
  banner->startBanner(BannerKind::Bonus);
  const Run run = frames(40);
  EXPECT_TRUE(run.shown.empty());
  EXPECT_EQ(run.warned, (std::vector<int>{1, 28})) << "the warning still sounds";
}

}  // namespace
