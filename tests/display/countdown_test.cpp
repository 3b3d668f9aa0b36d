// The count-down's 187 frames: its sounds, and each step shrinking and fading on the screen's
// centre.
#include "round/countdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/overlays.h"
#include "display_fixture.h"
#include "round/round_sounds.h"

using namespace Ostrel;
using namespace Ostrel::Testing;

namespace {

// Declares the four pictures' sizes before the overlay is built, so each picture loads with those
// sizes; the countdown is reset only after its sounds have loaded.
class CountdownTest : public InGameFolder {
 protected:
  void SetUp() override {
    InGameFolder::SetUp();
    Fake::declareImageSize("data/gph/3.png", 100, 150);
    Fake::declareImageSize("data/gph/2.png", 100, 150);
    Fake::declareImageSize("data/gph/1.png", 60, 150);
    Fake::declareImageSize("data/gph/go.png", 300, 120);
    countdown = std::make_unique<Countdown>();
    sounds = std::make_unique<RoundSounds>();
    sounds->load();
    countdown->resetCountdown();
    shown = std::make_unique<OverlayPictures>();
  }
  // Advances one frame, playing from the two sound lists it is given; it returns false once the
  // sequence has ended.
  bool step() { return countdown->updateCountdown(sounds->count, sounds->countFinish); }
  std::unique_ptr<Countdown> countdown;
  std::unique_ptr<RoundSounds> sounds;
  std::unique_ptr<OverlayPictures> shown;
};

TEST_F(CountdownTest, LoadsItsPicturesAndSoundsAndReleasesThem) {
  const char* paths[] = {"data/gph/3.png", "data/gph/2.png", "data/gph/1.png", "data/gph/go.png"};
  // The paths are listed in step order, so picture i belongs to step i.
  for (int i = 0; i < Countdown::Steps; ++i) {
    const Fake::ImageInfo* image = Fake::image(shown->countdown[i].image);
    ASSERT_NE(image, nullptr) << paths[i];
    EXPECT_EQ(image->path, paths[i]);
    EXPECT_EQ(shown->countdown[i].width, image->w);
    EXPECT_EQ(shown->countdown[i].height, image->h);
  }
  ASSERT_EQ(sounds->count.size(), 2u);
  ASSERT_EQ(sounds->countFinish.size(), 1u);
  EXPECT_EQ(Fake::sound(sounds->count.handle(1))->path, "data/se/count.mp3");
  EXPECT_EQ(Fake::sound(sounds->countFinish.handle(0))->path, "data/se/count_fin.mp3");

  // Handles are kept before their owners are destroyed, so the lookups after the resets can check
  // what was released.
  const int image = shown->countdown[0].image;
  const int sound = sounds->count.handle(1);
  shown.reset();
  sounds.reset();
  EXPECT_EQ(Fake::image(image), nullptr) << "released";
  EXPECT_TRUE(Fake::sound(sound)->released);
}

TEST_F(CountdownTest, SoundsOnTheFramesEachStepBeginsAndEndsOnFrame187) {
  // With the final sound still sounding, its second request on frame 187 stays silent.
  for (bool finalEnded : {true, false}) {
    SCOPED_TRACE(finalEnded ? "final sound ended" : "final sound still sounding");
    countdown->resetCountdown();
    // Each pass starts with the final sound silent; in the second pass nothing ends it again, so
    // it is still playing at frame 187.
    endSounds(sounds->countFinish);
    std::vector<int> countFrames, finalFrames;
    int lastFrame = 0;
    for (int frame = 1; frame <= 400 && !lastFrame; ++frame) {
      // The log is cleared every frame, so started() sees only this frame's requests.
      Fake::clearSounds();
      endSounds(sounds->count);
      if (finalEnded) endSounds(sounds->countFinish);
      // The 400-frame cap only bounds the loop if the sequence never ends.
      if (!step()) lastFrame = frame;
      if (started(sounds->count)) countFrames.push_back(frame);
      if (started(sounds->countFinish)) finalFrames.push_back(frame);
    }
    EXPECT_EQ(lastFrame, 187);
    // The counter grows by 15 a frame: 187 × 15 = 2805, just as frame 47 gives 705 and frame 140
    // gives 2100.
    EXPECT_EQ(countdown->counter, 2805);
    EXPECT_EQ(countdown->step, 4);
    EXPECT_EQ(countFrames, (std::vector<int>{1, 47, 94}));
    EXPECT_EQ(finalFrames, (finalEnded ? std::vector<int>{140, 187} : std::vector<int>{140}));
  }
}

TEST_F(CountdownTest, EachStepShrinksFromNearlyTwiceItsSizeAndFades) {
  struct Case {
    int frame;
    int step;
    int alpha;
    int x1, y1, x2, y2;
  };
  // Every picture is centred on (683, 384). For example, "go" at twice 300 × 120 is 600 × 240, so
  // it spans x 383 to 983 and y 264 to 504.
  const Case cases[] = {
      {1, 0, 250, 585, 236, 782, 532},    // counter 15: 197 x 296
      {47, 1, 254, 584, 235, 783, 533},   // counter 705, the first frame of "2": 199 x 298
      {94, 2, 252, 624, 236, 743, 533},   // counter 1410: 119 x 297
      {140, 3, 255, 383, 264, 983, 504},  // counter 2100: "go" at exactly twice its size
      {186, 3, 4, 531, 324, 835, 445},    // counter 2790: 304 x 121, almost gone
  };
  // The cases are in frame order, so each one only steps forward from where the last stopped.
  int frame = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    while (frame < c.frame) {
      step();
      ++frame;
    }
    Fake::clearDraws();
    drawCountdown(*countdown, *shown);
    const auto& draws = Fake::draws();
    // The three draws are a blend setting, the stretched picture, then blending off again at 255.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].op, Fake::Op::Blend);
    const Fake::DrawCall& image = draws[1];
    EXPECT_EQ(image.op, Fake::Op::ImageStretched);
    EXPECT_EQ(image.handle, shown->countdown[c.step].image);
    EXPECT_TRUE(image.transparent);
    EXPECT_EQ(image.blend, Platform::Blend::Alpha);
    EXPECT_EQ(image.blendParam, c.alpha);
    EXPECT_EQ(image.x, c.x1);
    EXPECT_EQ(image.y, c.y1);
    EXPECT_EQ(image.x2, c.x2);
    EXPECT_EQ(image.y2, c.y2);
    EXPECT_EQ(draws[2].blend, Platform::Blend::None);
    EXPECT_EQ(draws[2].param, 255);
  }

  // No picture shows once the sequence has ended.
  step();  // frame 187 ends the sequence
  Fake::clearDraws();
  drawCountdown(*countdown, *shown);
  EXPECT_TRUE(Fake::draws().empty());
}

TEST_F(CountdownTest, AStepWhosePictureDidNotLoadShowsNothing) {
  // With step 1's handle gone, frame 47 shows "2"'s step, which draws nothing, not even the blend
  // settings.
  Platform::releaseImage(shown->countdown[1].image);
  shown->countdown[1].image = -1;
  for (int frame = 1; frame <= 47; ++frame) step();
  Fake::clearDraws();
  drawCountdown(*countdown, *shown);
  EXPECT_TRUE(Fake::draws().empty());
}

}  // namespace
