// The sprite sheet's rectangles (later cuts replace earlier ones) and its missing-file error.
#include "core/sprite_sheet.h"

#include <gtest/gtest.h>

#include "core/sound_list.h"
#include "platform/fake/fake_platform.h"
#include "textres/exceptions.h"

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;

namespace {

// Checks that SpriteSheet cuts each numbered sprite from the game's real sheet at its rectangle
// and gives -1 for a number with no sprite, that a missing sheet throws FileOpenErr naming its
// path, and that SoundList plays its first idle handle. The fake platform records images, sounds
// and their handles, so each test resets it first.
TEST(SpriteSheet, CutsEverySpriteAtItsRectangle) {
  Fake::reset();
  const std::string path = std::string(OSTREL_SOURCE_GAME_DIR) + "/data/gph/graph.png";
  SpriteSheet sheet(path.c_str());
  struct Rect {
    int number, x, y, w, h;
  } expected[] = {
      {0, 0, 0, 24, 24},     {13, 312, 0, 24, 24},  {14, 0, 24, 24, 24},   {27, 312, 24, 24, 24},
      {28, 336, 0, 24, 24},  {29, 336, 0, 12, 12},  {30, 348, 0, 12, 12},  {31, 336, 12, 12, 12},
      {32, 348, 12, 12, 12}, {33, 336, 24, 24, 24}, {34, 336, 24, 12, 12}, {35, 0, 48, 24, 48},
      {36, 24, 48, 24, 24},  {37, 48, 48, 24, 24},  {39, 96, 48, 24, 24},  {40, 24, 72, 96, 24},
      {41, 120, 48, 24, 36}, {50, 336, 48, 24, 36},
  };
  for (const auto& r : expected) {
    // Fake::image gives what the fake platform recorded for the sprite's handle, or null when it
    // recorded nothing.
    const auto* image = Fake::image(sheet[r.number]);
    ASSERT_NE(image, nullptr) << r.number;
    EXPECT_EQ((std::vector<int>{image->x, image->y, image->w, image->h}),
              (std::vector<int>{r.x, r.y, r.w, r.h}))
        << "sprite " << r.number;
  }
  // Number 51 has no sprite, so the sheet gives -1.
  EXPECT_EQ(sheet[51], -1);
}

TEST(SpriteSheet, AMissingSheetNamesItsPath) {
  Fake::reset();
  try {
    SpriteSheet sheet("data/gph/graph.png");
    FAIL() << "a missing sheet loaded";
  } catch (const FileOpenErr& e) {
    EXPECT_STREQ(e.what(), "FileOpenErr : data/gph/graph.png");
  }
}

TEST(SoundList, PlaysTheFirstIdleHandleAndNothingWhenAllAreBusy) {
  Fake::reset();
  Fake::setSoundsLoad(true);
  SoundList land;
  land.load("data/se/land.ogg", 2);
  ASSERT_EQ(land.size(), 2u);
  // The second handle is made from the first.
  EXPECT_EQ(Fake::sound(land.handle(1))->source, land.handle(0));
  land.play();
  land.play();
  // The third play finds both handles busy and plays nothing, so only two sounds are recorded.
  land.play();
  ASSERT_EQ(Fake::sounds().size(), 2u);
  EXPECT_EQ(Fake::sounds()[0].handle, land.handle(0));
  EXPECT_EQ(Fake::sounds()[1].handle, land.handle(1));

  // A list whose file is missing stays silent.
  Fake::setSoundsLoad(false);
  SoundList missing;
  missing.load("data/se/none.ogg", 3);
  // With nothing loaded, play must record no sound.
  missing.play();
  EXPECT_EQ(Fake::sounds().size(), 2u);
  land.release();
  missing.release();
}

}  // namespace
