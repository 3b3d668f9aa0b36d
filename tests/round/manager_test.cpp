// The round object's making and teardown (order list, sound bank) and its stage load, which takes
// the command-line stage from the program state when there is one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "round_fixture.h"
#include "stages/stage_loader.h"
#include "textres/exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Testing;
namespace fs = std::filesystem;

namespace {

using ManagerTest = RoundTest;

// Both ways of building a round need an order list, and a missing one must throw FileOpenErr from
// the constructor. The first case uses the default path from a folder that has no stage list. The
// second names a file that does not exist.
TEST_F(ManagerTest, MissingOrderListThrowsFromTheConstruction) {
  const fs::path empty = fs::temp_directory_path() / "ostrel_round_no_stage_folder";
  fs::create_directories(empty);
  // Moving into the empty folder leaves the default relative order-list path with nothing to open.
  fs::current_path(empty);
  EXPECT_THROW((Manager{*controller, *sounds}), FileOpenErr);
  // This returns to the tests' folder, so the explicit relative path below is looked up from a
  // known place.
  fs::current_path(OSTREL_TEST_DIR);
  EXPECT_THROW((Manager{*controller, *sounds, "stage/missing_order.txt"}), FileOpenErr);
}

TEST_F(ManagerTest, StartsWithTheOrderListAndNothingInPlay) {
  // A fresh round reads the round folder's one-stage order list, so the order holds only "rules".
  // No piece is queued, the climber is inactive and the banner is idle.
  const Manager made(*controller, *sounds);
  EXPECT_EQ(made.view().stage.StageOrder, std::vector<std::string>{"rules"});
  EXPECT_EQ(made.view().piece.next, NoPiece);
  EXPECT_FALSE(made.view().climber.active);
  EXPECT_TRUE(made.view().banner.idle());
}

TEST_F(ManagerTest, SilentSoundsLoadNothing) {
  // Resetting the double drops the calls recorded when SetUp loaded the fixture's own bank, so an
  // empty record proves this unloaded bank opened nothing.
  Fake::reset();
  Fake::setSoundsLoad(true);
  const RoundSounds silent;
  EXPECT_EQ(silent.land.size(), 0u);
  EXPECT_EQ(silent.turn, -1);
  EXPECT_EQ(silent.missJingle, -1);
  EXPECT_TRUE(Fake::sounds().empty());
}

// load() fills each list with the given number of copies and each single sound with one handle.
// Every handle points at the named file with 3 buffers, and destroying the bank releases all of
// them.
TEST_F(ManagerTest, LoadsTheSoundBankAndReleasesItAll) {
  Fake::reset();
  Fake::setSoundsLoad(true);
  auto made = std::make_unique<RoundSounds>();
  made->load();

  struct ListCase {
    const SoundList& list;
    const char* path;
    uint32_t copies;
  };
  const ListCase lists[] = {
      {made->count, "data/se/count.mp3", 2}, {made->countFinish, "data/se/count_fin.mp3", 1},
      {made->warn, "data/se/warn.ogg", 2},   {made->brake, "data/se/brake.ogg", 3},
      {made->aura, "data/se/aura.ogg", 3},   {made->land, "data/se/land.ogg", 2},
      {made->land2, "data/se/land2.ogg", 3}, {made->eraseAura, "data/se/erase_aura.ogg", 3},
  };
  // The handles are gathered here because the bank's members are gone once it is destroyed, but
  // the double's records of them remain.
  std::vector<int> handles;
  for (const ListCase& c : lists) {
    ASSERT_EQ(c.list.size(), c.copies) << c.path;
    for (uint32_t i = 0; i < c.copies; ++i) {
      const Fake::SoundInfo* info = Fake::sound(c.list.handle(i));
      ASSERT_NE(info, nullptr) << c.path;
      EXPECT_EQ(info->path, c.path);
      EXPECT_EQ(info->buffers, 3);
      handles.push_back(c.list.handle(i));
    }
  }
  struct SingleCase {
    int handle;
    const char* path;
  };
  const SingleCase singles[] = {
      {made->turn, "data/se/round.ogg"},     {made->resume, "data/se/cursor.mp3"},
      {made->pause, "data/se/decision.mp3"}, {made->collapse, "data/se/barabara.ogg"},
      {made->extraLife, "data/se/1up.mp3"},  {made->missJingle, "data/bgm/miss.ogg"},
  };
  for (const SingleCase& c : singles) {
    const Fake::SoundInfo* info = Fake::sound(c.handle);
    ASSERT_NE(info, nullptr) << c.path;
    EXPECT_EQ(info->path, c.path);
    EXPECT_EQ(info->buffers, 3);
    handles.push_back(c.handle);
  }
  made.reset();
  for (int h : handles) EXPECT_TRUE(Fake::sound(h)->released) << Fake::sound(h)->path;
}

// Piece and climber fields get non-default values first, so the checks show loadStage overwrote
// them rather than left them as they were.
TEST_F(ManagerTest, LoadStageTakesTheStageValues) {
  piece().orientation = 2;
  piece().pendingStep = -1;
  piece().lockTimer = 90;
  climber().vx = -1;
  climber().vy = 3;
  // Stage 0 is "rules". It gives a speed-up every 5 at ratio 1.5, a climber at column 3 moving
  // right, a stick queued and one target in row 27.
  fixture->loadStage(0);
  EXPECT_EQ(view().speedupEvery, 5);
  EXPECT_FLOAT_EQ(view().speedupRatio, 1.5f);
  EXPECT_FLOAT_EQ(climber().x, 84);  // column 3's centre
  EXPECT_FLOAT_EQ(climber().y, 240);
  EXPECT_FLOAT_EQ(climber().vx, 1);
  EXPECT_FLOAT_EQ(climber().vy, 0);
  EXPECT_TRUE(climber().active);
  EXPECT_EQ(piece().shape, PieceCatalogue[StickIndex]);
  EXPECT_EQ(piece().next, StickIndex);
  EXPECT_EQ(piece().orientation, 0);
  EXPECT_EQ(piece().pendingStep, 0);
  EXPECT_EQ(piece().lockTimer, 0);
  EXPECT_EQ(stage().targetsLeft, 1);
  EXPECT_EQ(kindAt(0, 27), CellKind::Target);
}

TEST_F(ManagerTest, LoadStagePlaysTheCommandLineStageWhenTheGameWasGivenOne) {
  fixture->setStart(RoundStart{false, "files/plain.tmx", "", false});
  fixture->loadStage(3);
  EXPECT_EQ(view().speedupEvery, DefaultSpeedupEvery);
  EXPECT_FLOAT_EQ(climber().x, DefaultClimberX);
  EXPECT_FLOAT_EQ(climber().y, DefaultClimberY);
  fixture->setStart(RoundStart{});
  fixture->loadStage(3);  // past the end of the list: its last stage
  EXPECT_EQ(view().speedupEvery, 5);
}

// A failing load must not half-apply. After rules is loaded, a start naming a missing file throws,
// and the speed-up and queued shape are still rules'.
TEST_F(ManagerTest, FailedLoadThrowsAndLeavesTheRoundAsItWas) {
  fixture->loadStage(0);
  fixture->setStart(RoundStart{false, "files/missing.tmx", "", false});
  EXPECT_THROW(fixture->loadStage(0), FileOpenErr);
  EXPECT_EQ(view().speedupEvery, 5);
  EXPECT_EQ(piece().shape, PieceCatalogue[StickIndex]);
}

}  // namespace
