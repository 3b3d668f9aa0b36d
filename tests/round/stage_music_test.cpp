// The stage music: the track of each group of four stages, and its fade out of a group's last
// stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../display/display_fixture.h"
#include "input/controller.h"
#include "manager_fixture.h"
#include "round/manager.h"

using namespace Ostrel;
using namespace Ostrel::Testing;

namespace {

// Each test here gets a round built on an unloaded sound bank and a start whose last field is
// true. The recorded sounds are cleared, so each case sees only the music calls it causes.
class StageMusic : public InGameFolder {
 protected:
  void SetUp() override {
    InGameFolder::SetUp();
    round = std::make_unique<Manager>(controller, silent);
    fixture = std::make_unique<Manager::Fixture>(*round);
    fixture->setStart(RoundStart{false, "", "", true});
    Fake::clearSounds();
  }
  void TearDown() override {
    fixture.reset();
    round.reset();
  }
  // The tracks started, in order.
  static std::vector<std::string> tracks() {
    std::vector<std::string> out;
    for (const auto& call : Fake::sounds()) {
      if (call.op == Fake::SoundOp::MusicPlay) {
        // Every track the stage music starts must loop.
        EXPECT_EQ(call.value, 1) << "stage music loops";
        out.push_back(call.path);
      }
    }
    return out;
  }
  CtrlrKeyPad controller;
  const RoundSounds silent;
  std::unique_ptr<Manager> round;
  std::unique_ptr<Manager::Fixture> fixture;
};

// The stage's group of four picks the track: 5 to 7 play sky2, 8 plays sky3, and 32 stays on
// space4. A search always starts the track. An arrival starts it only at 0 and 8 here, and
// otherwise lets it play on. The fade is set on 7, 19 and 31, and on 32 only when searched.
TEST_F(StageMusic, FollowsTheGroupOfFourAndFadesOutOfItsLastStage) {
  struct Case {
    int32_t stage;
    bool search;
    const char* track;  // null: the music plays on
    bool fade;
  };
  const Case cases[] = {
      {0, false, "data/bgm/sky1.ogg", false},
      {5, true, "data/bgm/sky2.ogg", false},
      {5, false, nullptr, false},
      {6, true, "data/bgm/sky2.ogg", false},
      {6, false, nullptr, false},
      {7, true, "data/bgm/sky2.ogg", true},
      {7, false, nullptr, true},
      {8, true, "data/bgm/sky3.ogg", false},
      {8, false, "data/bgm/sky3.ogg", false},
      {19, true, "data/bgm/space1.ogg", true},
      {31, true, "data/bgm/space4.ogg", true},
      {32, true, "data/bgm/space4.ogg", true},
      {32, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.search ? " searched" : " arrived"));
    Fake::clearSounds();
    fixture->setStageIndex(c.stage);
    // The fade flag starts opposite to the expected one, so each case proves playStageMusic wrote
    // it.
    fixture->setFadeMusic(!c.fade);
    fixture->playStageMusic(c.search);
    EXPECT_EQ(round->view().fadeMusic, c.fade);
    if (c.track) {
      EXPECT_EQ(tracks(), std::vector<std::string>{c.track});
    } else {
      EXPECT_TRUE(tracks().empty());
    }
  }
}

// With a default start, neither a search nor an arrival at a group's first stage starts a track,
// and the fade flag is left as it was.
TEST_F(StageMusic, WithTheMusicOffNothingStartsAndTheFadeStaysAsItWas) {
  fixture->setStart(RoundStart{});
  for (bool fade : {false, true}) {
    fixture->setStageIndex(6);
    fixture->setFadeMusic(fade);
    fixture->playStageMusic(true);
    EXPECT_EQ(round->view().fadeMusic, fade);
  }
  fixture->setStageIndex(8);
  fixture->playStageMusic(false);
  EXPECT_TRUE(Fake::sounds().empty());
}

}  // namespace
