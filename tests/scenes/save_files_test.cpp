// The save files: what "save1" and "save2" hold, the guards that keep a damaged or stale file
// from being used, and the play scene's saving however it ends.
#include "core/save_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "../round/manager_fixture.h"
#include "app/frame_loop.h"
#include "input/controller.h"
#include "pieces/catalogue.h"
#include "pieces/piece_bag.h"
#include "platform/fake/fake_platform.h"
#include "round/manager.h"
#include "scenes/app_state.h"
#include "scenes/play_scene.h"
#include "textres/exceptions.h"

using namespace Ostrel;
namespace fs = std::filesystem;
namespace Fake = Ostrel::Platform::Fake;

namespace {

std::vector<unsigned char> bytesOf(std::initializer_list<int32_t> values) {
  std::vector<unsigned char> out;
  for (int32_t v : values) {
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(uint32_t(v) >> (8 * i)));
  }
  return out;
}
void writeFile(const fs::path& p, const std::vector<unsigned char>& bytes) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
std::vector<unsigned char> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The round object in a fresh folder (the fake platform keeps save files in the working folder)
// with a two-stage order list.
class SaveFiles : public testing::Test {
 protected:
  void SetUp() override {
    Fake::reset();
    BuildPieceCatalogue();
    // ctest runs the tests side by side: each has a folder of its own.
    folder = fs::temp_directory_path() /
             (std::string("ostrel_saves_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "stage");
    fs::copy(fs::path(OSTREL_TEST_DIR) / "stage", folder / "stage",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::current_path(folder);
    makeRound();
  }
  void makeRound() {
    fixture.reset();
    round = std::make_unique<Manager>(*controller, silent);
    fixture = std::make_unique<Manager::Fixture>(*round);
  }
  void TearDown() override {
    fixture.reset();
    round.reset();
    fs::current_path(OSTREL_TEST_DIR);
    fs::remove_all(folder);
  }
  fs::path folder;
  std::unique_ptr<CtrlrKeyPad> controller = std::make_unique<CtrlrKeyPad>();
  const RoundSounds silent;
  std::unique_ptr<Manager> round;
  std::unique_ptr<Manager::Fixture> fixture;
};

TEST_F(SaveFiles, ProgressIsWrittenAsFourLittleEndianIntegers) {
  fixture->setStageIndex(1);
  fixture->setSaved(2, 123456, 258);
  saveProgress(round->view());
  EXPECT_EQ(readFile("save1"), bytesOf({1, 258, 2, 123456}));
  EXPECT_TRUE(progressSaved());
}

TEST_F(SaveFiles, LoadProgressUsesOnlyWhatIsValid) {
  struct Case {
    const char* what;
    std::vector<unsigned char> file;  // empty: no file at all
    int32_t stage, pieces, lives, points;
  };
  const int32_t Fresh[] = {0, 0, 3, 0};
  const Case cases[] = {
      {"missing", {}, Fresh[0], Fresh[1], Fresh[2], Fresh[3]},
      {"whole", bytesOf({1, 40, 2, 5000}), 1, 40, 2, 5000},
      {"after a game over", bytesOf({1, 40, 0, 0}), 1, 40, 3, 0},
      {"stage past the list", bytesOf({2, 40, 2, 5000}), 0, 0, 3, 0},
      {"short", std::vector<unsigned char>(15, 1), 0, 0, 3, 0},
      {"negative stage", bytesOf({-1, 40, 2, 5000}), 0, 0, 3, 0},
      {"negative pieces", bytesOf({1, -40, 2, 5000}), 0, 0, 3, 0},
      {"negative score", bytesOf({1, 40, 2, -5}), 0, 0, 3, 0},
  };
  for (const Case& c : cases) {
    fs::remove("save1");
    if (!c.file.empty()) writeFile("save1", c.file);
    fixture->setStageIndex(0);
    fixture->setPiecesLanded(0);
    fixture->setLives(3);
    fixture->score().points = 0;
    fixture->loadProgress();
    EXPECT_EQ(round->view().stageIndex, c.stage) << c.what;
    EXPECT_EQ(round->view().piecesLanded, c.pieces) << c.what;
    EXPECT_EQ(round->view().lives, c.lives) << c.what;
    EXPECT_EQ(round->view().score.points, c.points) << c.what;
  }
}

TEST_F(SaveFiles, HighScoreIsWrittenOnlyWhenBeaten) {
  AppState app("");
  app.highScore = 500;
  saveHighScore(app, 500);
  EXPECT_FALSE(fs::exists("save2"));
  saveHighScore(app, 499);
  EXPECT_FALSE(fs::exists("save2"));
  saveHighScore(app, 501);
  EXPECT_EQ(app.highScore, 501);
  EXPECT_EQ(readFile("save2"), bytesOf({501}));
  EXPECT_EQ(readHighScore(), 501);
  writeFile("save2", {1, 2, 3});
  EXPECT_EQ(readHighScore(), 0);
}

// The play scene itself, run on the recording double: its saving as it ends.
class PlaySceneSaving : public SaveFiles {
 protected:
  void SetUp() override {
    SaveFiles::SetUp();
    // Every present moves the clock a sixtieth of a second rounded up, so millisecond timers
    // never see a frame end early.
    Fake::setMicrosPerPresent(Platform::FrameMicros + 1);
  }
  // Runs the play scene on the round object until it ends; the window closes at once unless
  // the messages say otherwise.
  void play(AppState& app, bool continueGame, int messages = -1) {
    app.manager = std::move(round);
    app.controller = std::move(controller);
    app.roundSounds = std::make_unique<RoundSounds>();
    app.scene = Scene::Play;
    app.continueGame = continueGame;
    Fake::setMessagesResult(messages);
    struct GiveBack {
      PlaySceneSaving& t;
      AppState& app;
      ~GiveBack() {
        t.round = std::move(app.manager);
        t.controller = std::move(app.controller);
        t.fixture = std::make_unique<Manager::Fixture>(*t.round);
      }
    } giveBack{*this, app};
    PlayScene scene(app);
    runScene(app, scene);
  }
};

TEST_F(PlaySceneSaving, KeepsProgressPastTheFirstStageAndABetterScoreButNothingInATestStart) {
  const auto progress = bytesOf({1, 7, 1, 70});
  writeFile("save1", progress);
  {
    AppState app("");
    app.highScore = 10;
    play(app, false);  // a new game left on the first stage
    EXPECT_EQ(readFile("save1"), progress);
    EXPECT_FALSE(fs::exists("save2"));
    play(app, true);  // the continued game, left while its stage opens
    EXPECT_EQ(readFile("save1"), progress);
    EXPECT_EQ(readFile("save2"), bytesOf({70}));
    EXPECT_EQ(app.highScore, 70);
  }
  fs::remove("save1");
  fs::remove("save2");
  {
    AppState app("stage/rules.tmx");
    play(app, false);
    fixture->setStageIndex(1);
    fixture->score().points = 999;
    EXPECT_FALSE(fs::exists("save1"));
    EXPECT_FALSE(fs::exists("save2"));
  }
}

TEST_F(PlaySceneSaving, AStageThatFailsToLoadMidGameStillSavesFirst) {
  // Continuing on the last stage that loads; the next one in the list has no file. The climber
  // of that stage floats out of the top, which clears it and loads the missing stage.
  writeFile("save1", bytesOf({0, 5, 2, 0}));
  std::ofstream("stage/_order.txt") << "rules\nmissing\n";
  makeRound();
  AppState app("");
  EXPECT_THROW(play(app, true, 0), FileOpenErr);
  EXPECT_EQ(round->view().stageIndex, 1);
  // The progress names the stage reached, with the snapshot of the attempt that cleared the last
  // one; the target's token reached the score first.
  EXPECT_EQ(readFile("save1"), bytesOf({1, 5, 2, 0}));
  EXPECT_EQ(readFile("save2"), bytesOf({10}));
}

}  // namespace
