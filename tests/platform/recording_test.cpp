// Recorded games at the platform: the packed readings, and a recording played back in place of the
// machine's input and clock.
#include "platform/harness/recording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/harness/readings.h"

using namespace PlatformTest;
namespace Sdl = Ostrel::Platform::Sdl;
namespace Harness = Ostrel::Platform::Harness;
using Harness::Reading;
using Harness::ReadingKind;

namespace {

using Frames = std::vector<std::vector<Reading>>;

std::string pack(const Frames& frames) {
  Harness::ReadingsRecorder recorder;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (const Reading& r : frames[i]) recorder.add(r);
    // The last frame is left open, as a game's last readings after its last present are.
    if (i + 1 < frames.size()) recorder.endFrame();
  }
  return recorder.finish();
}

Frames unpack(const std::string& packed) {
  Harness::ReadingsPlayer player;
  std::string error;
  EXPECT_TRUE(player.open(packed, error)) << error;
  Frames frames;
  std::vector<Reading> frame;
  while (player.nextFrame(frame)) frames.push_back(frame);
  EXPECT_EQ(player.frames(), frames.size());
  return frames;
}

Reading word(uint32_t w) {
  return {ReadingKind::Word, w};
}
Reading key(int code, bool down) {
  return {ReadingKind::Key, uint32_t(code) << 1 | (down ? 1u : 0u)};
}
Reading clock(uint32_t ms) {
  return {ReadingKind::Millis, ms};
}

TEST(PackedReadings, GiveBackEveryFrameAsItWasRead) {
  Frames frames;
  // A held key: the word stays, the clock moves on unevenly, the Escape test every frame.
  for (int f = 0; f < 500; ++f)
    frames.push_back({word(0x10), key(1, false), clock(uint32_t(1000 + f * 16 + f % 3))});
  // Frames that read nothing, then the clock wrapping past 2^32 and going back, a new word,
  // sounds and answers.
  for (int f = 0; f < 20; ++f) frames.push_back({});
  frames.push_back({clock(0xFFFFFFF0u), clock(0x10u), clock(0x8u), word(0x80000000u), word(0)});
  frames.push_back(
      {{ReadingKind::Sound, 0}, {ReadingKind::Sound, 2}, {ReadingKind::Answer, 1}, key(200, true)});
  // More different frames than the packer remembers, each coming back later.
  for (int round = 0; round < 3; ++round)
    for (uint32_t w = 0; w < 12; ++w) frames.push_back({word(w), key(28, w % 2 == 0)});
  const std::string packed = pack(frames);
  EXPECT_EQ(unpack(packed), frames);
  // A frame like one of the last few costs a byte; the frames of a held key read the clock anew
  // each time, but in a rhythm of few steps.
  EXPECT_LT(packed.size(), frames.size() + 100);
}

TEST(PackedReadings, ARunOfLikeFramesPacksIntoAFewBytes) {
  // Ten minutes of waiting on the title: the word and the Escape test, frame after frame.
  const Frames idle(36000, std::vector<Reading>{word(0), key(1, false)});
  const std::string packed = pack(idle);
  EXPECT_EQ(unpack(packed), idle);
  EXPECT_LT(packed.size(), 16u);
}

TEST(PackedReadings, AGameOfOneLongFrameAndNoneAtAll) {
  EXPECT_EQ(unpack(pack({})), Frames{});
  const Frames one = {{word(5), word(5), clock(7)}};
  EXPECT_EQ(unpack(pack(one)), one);
}

struct Damage {
  const char* name;
  std::string packed;
  const char* why;
};

class DamagedReadings : public testing::TestWithParam<Damage> {};

TEST_P(DamagedReadings, AreRefusedWithTheReason) {
  Harness::ReadingsPlayer player;
  std::string error;
  EXPECT_FALSE(player.open(GetParam().packed, error));
  EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Readings, DamagedReadings,
    testing::Values(Damage{"GroupCut", std::string("\x88", 1), "group"},
                    Damage{"LiteralLongerThanTheRest", std::string("\x08\x05\x01", 3), "cut short"},
                    Damage{"UnknownReading", std::string("\x08\x01\x09", 3), "cannot be read"},
                    Damage{"KeyWithoutItsCode", std::string("\x08\x01\x04", 3), "cannot be read"},
                    Damage{"RepeatOfAFrameNeverRead", std::string("\x03", 1), "never read"},
                    Damage{"CountsBeyondAnyGame",
                           std::string("\x08\x01\x01\xf8\xff\xff\xff\xff\xff\xff\xff\x7f\x00", 13),
                           "too many"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordedGame, PlaysBackTheReadingsInPlaceOfTheMachine) {
  // A clock held up unevenly, a key and an input word: what the recording keeps.
  PlatformRun run("2 clock +40\n3 press Z\n4 clock +7\n5 input 0x100\n");
  ASSERT_TRUE(run.started);
  Sdl::resetKeyBindings();
  P::beginRecording();
  EXPECT_TRUE(P::recording());
  struct Seen {
    uint32_t word;
    bool z;
    int32_t ms;
  };
  std::vector<Seen> seen;
  for (int frame = 1; frame <= 6; ++frame) {
    seen.push_back({P::inputWord(), P::keyDown(P::Key::Z), P::millis()});
    P::present();
    P::processMessages();
  }
  const std::string readings = P::endRecording();
  EXPECT_FALSE(P::recording());
  EXPECT_EQ(seen[1].ms, 16 + 40);
  EXPECT_EQ(seen[3].ms, 50 + 47);

  // Played back later in the same run, where the script's keys and clock say otherwise.
  std::string error;
  ASSERT_TRUE(P::beginPlayback(readings, error)) << error;
  P::beginRecording();
  EXPECT_FALSE(P::recording()) << "a game played back is not recorded again";
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_TRUE(P::playingBack());
    EXPECT_EQ(P::inputWord(), seen[i].word) << "frame " << i + 1;
    EXPECT_EQ(P::keyDown(P::Key::Z), seen[i].z) << "frame " << i + 1;
    EXPECT_EQ(P::millis(), seen[i].ms) << "frame " << i + 1;
    P::present();
    EXPECT_EQ(P::processMessages(), 0);
  }
  // Past its end the recording is over and the window reports closing.
  P::inputWord();
  EXPECT_FALSE(P::playingBack());
  EXPECT_EQ(P::processMessages(), -1);
}

TEST(RecordedGame, AGameThatAsksOtherwiseThanItWasRecordedStopsThePlayback) {
  PlatformRun run("1 press Escape\n");
  ASSERT_TRUE(run.started);
  P::beginRecording();
  P::keyDown(P::Key::Escape);
  P::present();
  P::keyDown(P::Key::Escape);
  const std::string readings = P::endRecording();
  std::string error;
  ASSERT_TRUE(P::beginPlayback(readings, error)) << error;
  EXPECT_TRUE(P::keyDown(P::Key::Escape));
  P::present();
  // The recording asked about Escape here, not Enter.
  P::keyDown(P::Key::Enter);
  EXPECT_FALSE(P::playingBack());
  EXPECT_EQ(P::processMessages(), -1);
}

TEST(RecordedGame, AQuestionKeepsItsAnswerAndNotItsFrames) {
  PlatformRun run("0 answer yes\n");
  ASSERT_TRUE(run.started);
  P::beginRecording();
  EXPECT_EQ(P::askYesNo("Quit the game?", "Confirm"), P::Answer::Yes);
  P::present();
  const std::string readings = P::endRecording();
  std::string error;
  ASSERT_TRUE(P::beginPlayback(readings, error)) << error;
  // The script has no answer left (it would say No): the recorded one counts.
  EXPECT_EQ(P::askYesNo("Quit the game?", "Confirm"), P::Answer::Yes);
  P::present();
  EXPECT_EQ(P::processMessages(), 0);
}

TEST(RecordedGame, NothingIsAskedOnceTheWatchingIsOver) {
  // The player's Escape ends the watching in the middle of a frame; the rest of that frame sees
  // the real Escape, and the game's quit question must not open in a window about to close.
  PlatformRun run("0 answer yes\n");
  ASSERT_TRUE(run.started);
  P::beginRecording();
  P::keyDown(P::Key::Escape);
  P::present();
  const std::string readings = P::endRecording();
  std::string error;
  ASSERT_TRUE(P::beginPlayback(readings, error)) << error;
  P::keyDown(P::Key::Escape);
  P::present();
  P::inputWord();  // past the recording's end
  ASSERT_FALSE(P::playingBack());
  EXPECT_EQ(P::askYesNo("Quit the game?", "Confirm"), P::Answer::No)
      << "the script's answer was taken: it asked";
  EXPECT_EQ(P::processMessages(), -1);
}

}  // namespace

namespace {

// Records `frames` frames of nothing but the input word, as a game that only listens.
std::string quietGame(int frames) {
  P::beginRecording();
  for (int f = 0; f < frames; ++f) {
    P::inputWord();
    P::present();
  }
  return P::endRecording();
}

// Plays `frames` frames of such a game back, then reads once past its end.
void watchToTheEnd(int frames) {
  for (int f = 0; f < frames; ++f) {
    P::inputWord();
    P::present();
  }
  P::inputWord();
}

TEST(WatchedGame, IsMarkedAsAReplayFasterOrPausedByThePlayer) {
  PlatformRun run;  // no script: a player watches
  ASSERT_TRUE(run.started);
  const std::string readings = quietGame(3);
  std::string error;
  ASSERT_TRUE(P::beginPlayback(readings, error)) << error;
  EXPECT_EQ(Harness::watchMark(false), Harness::WatchMark::Replay);
  EXPECT_EQ(Harness::watchMark(true), Harness::WatchMark::FastForward);
  Harness::watcherKeys(false, true);  // Enter: the player pauses, and no faster while paused
  EXPECT_EQ(Harness::watchMark(true), Harness::WatchMark::Paused);
  Harness::watcherKeys(false, false);
  Harness::watcherKeys(false, true);  // and goes on
  Harness::watcherKeys(false, false);
  EXPECT_EQ(Harness::watchMark(false), Harness::WatchMark::Replay);
  EXPECT_EQ(Harness::fastForwardSpeed(), 4) << "one frame in four is shown";
}

TEST(WatchedGame, ItsLastFrameIsHeldMarkedUnlessThePlayerEndedIt) {
  using Clock = std::chrono::steady_clock;
  for (const bool playerEnds : {false, true}) {
    SCOPED_TRACE(playerEnds ? "ended with Escape" : "ran to its end");
    PlatformRun run;
    ASSERT_TRUE(run.started);
    const std::string readings = quietGame(3);
    std::string error;
    ASSERT_TRUE(P::beginPlayback(readings, error)) << error;
    if (playerEnds) {
      P::inputWord();
      P::present();
      Harness::watcherKeys(true, false);
    } else {
      watchToTheEnd(3);
    }
    EXPECT_FALSE(P::playingBack());
    EXPECT_EQ(Harness::watchMark(false), playerEnds ? Harness::WatchMark::None : Harness::WatchMark::Ended);
    const auto start = Clock::now();
    P::present();
    const double held = std::chrono::duration<double>(Clock::now() - start).count();
    if (playerEnds) {
      EXPECT_LT(held, 0.5) << "the player who ended it is not kept waiting";
    } else {
      EXPECT_GE(held, 1.9) << "no key came: the end stays two seconds";
      EXPECT_LT(held, 4.0);
    }
    EXPECT_EQ(Harness::watchMark(false), Harness::WatchMark::None) << "the end is marked once";
    EXPECT_EQ(P::processMessages(), -1);
  }
}

}  // namespace
