// The file of a recorded game: what it keeps, and how a damaged, cut or foreign file is refused.
#include "core/recording_file.h"

#include <gtest/gtest.h>

#include <string>

namespace Ostrel {
namespace {

Recording sample() {
  Recording r;
  r.version = "1.2";
  r.stageSet = 0xDEADBEEF;
  GameStart& s = r.start;
  s.scene = 2;
  s.stage = "/home/someone/my stage.tmx";
  s.continueGame = true;
  s.musicOn = true;
  s.highScore = 123456;
  s.pieceSeed = 4000000000u;
  s.pieceDraws = 0x123456789ull;
  s.effectsState = 0x89ABCDEF;
  s.progress = std::string("\x01\x00\x00\x00\x05\x00\x00\x00\x03\x00\x00\x00\xff\xff\x00\x00", 16);
  s.coverKind = 1;
  s.coverDirection = -1;
  s.coverProgress = 500;
  s.leftColour = 3;
  s.rightColour = 6;
  s.closedAt = -5000000000ll;
  s.inputWord = 0x80000010u;
  for (std::size_t i = 0; i < s.buttons.size(); ++i)
    s.buttons[i] = {int32_t(i % 5) - 2, 2147483647, -int32_t(i) * 1000, int32_t(i) * 7};
  s.sceneryUpdates = 99999;
  s.sceneryView = -61;
  r.finalScore = 98765;
  r.readings = std::string("\x08\x03\x02\x10\x01\x00\x41", 7);
  return r;
}

void expectSame(const Recording& a, const Recording& b) {
  EXPECT_EQ(a.version, b.version);
  EXPECT_EQ(a.stageSet, b.stageSet);
  EXPECT_EQ(a.start.scene, b.start.scene);
  EXPECT_EQ(a.start.stage, b.start.stage);
  EXPECT_EQ(a.start.continueGame, b.start.continueGame);
  EXPECT_EQ(a.start.musicOn, b.start.musicOn);
  EXPECT_EQ(a.start.highScore, b.start.highScore);
  EXPECT_EQ(a.start.pieceSeed, b.start.pieceSeed);
  EXPECT_EQ(a.start.pieceDraws, b.start.pieceDraws);
  EXPECT_EQ(a.start.effectsState, b.start.effectsState);
  EXPECT_EQ(a.start.progress, b.start.progress);
  EXPECT_EQ(a.start.coverKind, b.start.coverKind);
  EXPECT_EQ(a.start.coverDirection, b.start.coverDirection);
  EXPECT_EQ(a.start.coverProgress, b.start.coverProgress);
  EXPECT_EQ(a.start.leftColour, b.start.leftColour);
  EXPECT_EQ(a.start.rightColour, b.start.rightColour);
  EXPECT_EQ(a.start.closedAt, b.start.closedAt);
  EXPECT_EQ(a.start.inputWord, b.start.inputWord);
  for (std::size_t i = 0; i < a.start.buttons.size(); ++i) {
    EXPECT_EQ(a.start.buttons[i].state, b.start.buttons[i].state) << i;
    EXPECT_EQ(a.start.buttons[i].pressInterval, b.start.buttons[i].pressInterval) << i;
    EXPECT_EQ(a.start.buttons[i].pressTime, b.start.buttons[i].pressTime) << i;
    EXPECT_EQ(a.start.buttons[i].lastElapsed, b.start.buttons[i].lastElapsed) << i;
  }
  EXPECT_EQ(a.start.sceneryUpdates, b.start.sceneryUpdates);
  EXPECT_EQ(a.start.sceneryView, b.start.sceneryView);
  EXPECT_EQ(a.finalScore, b.finalScore);
  EXPECT_EQ(a.readings, b.readings);
}

TEST(RecordingFile, KeepsEverythingItWasGiven) {
  const Recording written = sample();
  Recording read;
  std::string error;
  ASSERT_TRUE(readRecording(writeRecording(written), read, error)) << error;
  expectSame(written, read);
}

TEST(RecordingFile, EveryCutAndEveryChangedByteIsRefusedWithAReason) {
  const std::string bytes = writeRecording(sample());
  Recording read;
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::string error;
    EXPECT_FALSE(readRecording(bytes.substr(0, n), read, error)) << "cut to " << n << " bytes";
    EXPECT_FALSE(error.empty());
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes, error;
    changed[at] = char(changed[at] ^ 0x20);
    EXPECT_FALSE(readRecording(changed, read, error)) << "byte " << at << " changed";
    EXPECT_FALSE(error.empty());
  }
}

TEST(RecordingFile, NamesWhatKindOfFileItRefuses) {
  Recording read;
  std::string error;
  EXPECT_FALSE(readRecording("seed 5\n0 answer no\n", read, error));
  EXPECT_EQ(error, "not a recorded game");
  std::string otherFormat = writeRecording(sample());
  otherFormat[8] = 9;
  EXPECT_FALSE(readRecording(otherFormat, read, error));
  EXPECT_EQ(error, "a recording of another format");
}

TEST(RecordingFile, TheDigestIsFnv1a) {
  // The published test values of 32-bit FNV-1a.
  EXPECT_EQ(fnv1a(""), 0x811c9dc5u);
  EXPECT_EQ(fnv1a("a"), 0xe40c292cu);
  EXPECT_EQ(fnv1a("foobar"), 0xbf9cf968u);
  EXPECT_EQ(fnv1a("bar", fnv1a("foo")), fnv1a("foobar"));
}

}  // namespace
}  // namespace Ostrel
