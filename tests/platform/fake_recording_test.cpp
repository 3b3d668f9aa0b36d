// The recording double records and plays back games through the harness, as the real backend does:
// what a game read while recorded, it reads again while played back.
#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fake_platform.h"
#include "platform/platform.h"

namespace P = Ostrel::Platform;
namespace Fake = Ostrel::Platform::Fake;

namespace {

struct Frame {
  uint32_t word;
  bool escape;
  int32_t millis;
  P::Answer answer;  // of a question asked in the frame
};

constexpr Frame Played[] = {
    {0x0, false, 0, P::Answer::No},
    {0x10, false, 17, P::Answer::Yes},
    {0x12, true, 33, P::Answer::No},
};

// One frame of a game: what it reads, in the order it reads it.
Frame readFrame() {
  Frame f{};
  f.word = P::inputWord();
  f.escape = P::keyDown(P::Key::Escape);
  f.millis = P::millis();
  f.answer = P::askYesNo("Quit?", "Confirm");
  P::present();
  return f;
}

TEST(FakeRecording, AGameRecordedOnTheDoublePlaysBackOnIt) {
  Fake::reset();
  P::beginRecording();
  ASSERT_TRUE(P::recording());
  for (const Frame& f : Played) {
    Fake::setInputWord(f.word);
    Fake::setKeyDown(P::Key::Escape, f.escape);
    Fake::setMillis(f.millis);
    Fake::queueAnswer(f.answer);
    readFrame();
  }
  const std::string readings = P::endRecording();
  ASSERT_FALSE(readings.empty());

  // The machine now reads otherwise; the playback gives the recorded game.
  Fake::reset();
  Fake::setInputWord(0xFF);
  Fake::setKeyDown(P::Key::Escape, false);
  Fake::setMillis(999);
  std::string error;
  ASSERT_TRUE(P::beginPlayback(readings, error)) << error;
  for (const Frame& want : Played) {
    const Frame got = readFrame();
    EXPECT_EQ(got.word, want.word);
    EXPECT_EQ(got.escape, want.escape);
    EXPECT_EQ(got.millis, want.millis);
    EXPECT_EQ(got.answer, want.answer);
  }
  EXPECT_TRUE(Fake::questions().empty()) << "a played-back question is answered by the recording";
  // A frame past the recording's end: the playback is over and the window closes.
  P::inputWord();
  EXPECT_FALSE(P::playingBack());
  EXPECT_EQ(P::processMessages(), -1);
  Fake::reset();
  EXPECT_EQ(P::processMessages(), 0) << "a fresh double";
}

TEST(FakeRecording, AnOutOfStepGameEndsThePlayback) {
  Fake::reset();
  P::beginRecording();
  P::inputWord();
  P::present();
  const std::string readings = P::endRecording();
  Fake::reset();
  std::string error;
  ASSERT_TRUE(P::beginPlayback(readings, error)) << error;
  testing::internal::CaptureStderr();
  P::keyDown(P::Key::Escape);  // the recording holds an input word here
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(P::playingBack());
  EXPECT_NE(said.find("out of step"), std::string::npos) << said;
  Fake::reset();
}

}  // namespace
