// The file of a recorded game: what it keeps, and how a damaged, cut or foreign file is refused.
#include "core/recording_file.h"

#include <gtest/gtest.h>

#include <string>

namespace Ostrel {
namespace {

// Checks that a Recording written with writeRecording and read back with readRecording loses
// nothing, that its bytes sit at fixed offsets, and that any cut, changed or foreign input is
// refused with a non-empty reason. sample() gives every field a value that tests its full width: a
// seed above the signed 32-bit range, a draw count beyond 32 bits, a closedAt below the 32-bit
// range, an input word with its top bit set, 2147483647 in each button, and texts with a space or
// embedded zero bytes. expectSame compares field by field, so a failure names the field that was
// lost.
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
  s.pieces = {4000000000u, 0x123456789ull};
  s.effects.state = 0x89ABCDEF;
  // Built with an explicit length of 16 so the zero bytes inside are kept; a plain string literal
  // would stop at the first zero.
  s.progress = std::string("\x01\x00\x00\x00\x05\x00\x00\x00\x03\x00\x00\x00\xff\xff\x00\x00", 16);
  s.cover = {1, -1, 500, 3, 6, -5000000000ll};
  s.controller.inputWord = 0x80000010u;
  for (std::size_t i = 0; i < s.controller.buttons.size(); ++i)
    s.controller.buttons[i] = {int32_t(i % 5) - 2, 2147483647, -int32_t(i) * 1000, int32_t(i) * 7};
  s.scenery = {99999, -61};
  r.finalScore = 98765;
  // Also given an explicit length, so the embedded zero byte is part of the text.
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
  EXPECT_EQ(a.start.pieces.seed, b.start.pieces.seed);
  EXPECT_EQ(a.start.pieces.draws, b.start.pieces.draws);
  EXPECT_EQ(a.start.effects.state, b.start.effects.state);
  EXPECT_EQ(a.start.progress, b.start.progress);
  const Transition::Snapshot &ca = a.start.cover, &cb = b.start.cover;
  EXPECT_EQ(ca.kind, cb.kind);
  EXPECT_EQ(ca.direction, cb.direction);
  EXPECT_EQ(ca.progressBits, cb.progressBits);
  EXPECT_EQ(ca.leftColour, cb.leftColour);
  EXPECT_EQ(ca.rightColour, cb.rightColour);
  EXPECT_EQ(ca.closedAt, cb.closedAt);
  EXPECT_EQ(a.start.controller.inputWord, b.start.controller.inputWord);
  for (std::size_t i = 0; i < a.start.controller.buttons.size(); ++i) {
    const ButtonSnapshot &ba = a.start.controller.buttons[i], &bb = b.start.controller.buttons[i];
    // The streamed index names the button whose field differs.
    EXPECT_EQ(ba.state, bb.state) << i;
    EXPECT_EQ(ba.pressInterval, bb.pressInterval) << i;
    EXPECT_EQ(ba.pressTime, bb.pressTime) << i;
    EXPECT_EQ(ba.lastElapsed, bb.lastElapsed) << i;
  }
  EXPECT_EQ(a.start.scenery.updates, b.start.scenery.updates);
  EXPECT_EQ(a.start.scenery.view, b.start.scenery.view);
  EXPECT_EQ(a.finalScore, b.finalScore);
  EXPECT_EQ(a.readings, b.readings);
}

TEST(RecordingFile, KeepsEverythingItWasGiven) {
  const Recording written = sample();
  Recording read;
  std::string error;
  // ASSERT stops the test when reading fails, so expectSame never compares a half-filled
  // Recording; the reader's reason is printed.
  ASSERT_TRUE(readRecording(writeRecording(written), read, error)) << error;
  expectSame(written, read);
}

// Every field at the place and width the recordings made so far have it: little-endian numbers,
// texts after their length, the cover, the controller and the scenery one after the other.
TEST(RecordingFile, KeepsTheLayoutOfTheRecordingsAlreadyMade) {
  const Recording r = sample();
  const GameStart& s = r.start;
  const std::string bytes = writeRecording(r);
  // Reads a little-endian 32-bit value; bytes past the end count as zero, so a short file fails a
  // check instead of reading outside the string.
  auto u32At = [&](std::size_t at) {
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
      v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return v;
  };
  auto u64At = [&](std::size_t at) { return uint64_t(u32At(at)) | uint64_t(u32At(at + 4)) << 32; };
  std::size_t at = 8 + 4;  // the magic and the format
  // With version "1.2", the length word and its 3 characters move at from 12 to 19.
  at += 4 + r.version.size();
  EXPECT_EQ(u32At(at), r.stageSet);
  at += 4;
  EXPECT_EQ(int32_t(u32At(at)), s.scene);
  // Skips the scene, the stage text's length word, its 26 characters and the 2 bytes before the
  // high score: 23 + 36 = 59.
  at += 4 + 4 + s.stage.size() + 2;
  EXPECT_EQ(int32_t(u32At(at)), s.highScore);
  EXPECT_EQ(u32At(at + 4), s.pieces.seed);
  EXPECT_EQ(u64At(at + 8), s.pieces.draws);
  at += 16;
  EXPECT_EQ(u32At(at), s.effects.state);
  // Skips the effects state, the progress length word and its 16 bytes: 75 + 24 = 99.
  at += 4 + 4 + s.progress.size();
  EXPECT_EQ(int32_t(u32At(at)), s.cover.kind);
  EXPECT_EQ(int32_t(u32At(at + 4)), s.cover.direction);
  EXPECT_EQ(u32At(at + 8), s.cover.progressBits);
  EXPECT_EQ(int32_t(u32At(at + 12)), s.cover.leftColour);
  EXPECT_EQ(int32_t(u32At(at + 16)), s.cover.rightColour);
  EXPECT_EQ(int64_t(u64At(at + 20)), s.cover.closedAt);
  // Six cover fields: five 4-byte words and the 8-byte closedAt.
  at += 28;
  EXPECT_EQ(u32At(at), s.controller.inputWord);
  at += 4;
  for (const ButtonSnapshot& b : s.controller.buttons) {
    EXPECT_EQ(int32_t(u32At(at)), b.state);
    EXPECT_EQ(int32_t(u32At(at + 4)), b.pressInterval);
    EXPECT_EQ(int32_t(u32At(at + 8)), b.pressTime);
    EXPECT_EQ(int32_t(u32At(at + 12)), b.lastElapsed);
    at += 16;
  }
  EXPECT_EQ(u64At(at), s.scenery.updates);
  EXPECT_EQ(int32_t(u32At(at + 8)), s.scenery.view);
  at += 12;
  EXPECT_EQ(int32_t(u32At(at)), r.finalScore);
  // at + 4 holds the frame count and at + 12 the readings' length, both 64 bits wide.
  EXPECT_EQ(u64At(at + 12), r.readings.size());
  at += 4 + 8 + 8 + r.readings.size() + 4;  // the score, the frames, the readings and the checksum
  // The checksum must be the last 4 bytes, with nothing after it.
  EXPECT_EQ(at, bytes.size());
}

TEST(RecordingFile, EveryCutAndEveryChangedByteIsRefusedWithAReason) {
  const std::string bytes = writeRecording(sample());
  Recording read;
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::string error;
    // n stops one short of the full size, so every proper prefix, the empty one included, must
    // fail.
    EXPECT_FALSE(readRecording(bytes.substr(0, n), read, error)) << "cut to " << n << " bytes";
    EXPECT_FALSE(error.empty());
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes, error;
    // Flipping bit 0x20 changes each byte in turn, the checksum bytes included, and each changed
    // file must be refused.
    changed[at] = char(changed[at] ^ 0x20);
    EXPECT_FALSE(readRecording(changed, read, error)) << "byte " << at << " changed";
    EXPECT_FALSE(error.empty());
  }
}

TEST(RecordingFile, NamesWhatKindOfFileItRefuses) {
  Recording read;
  std::string error;
  EXPECT_FALSE(readRecording("seed 5\n0 answer no\n", read, error));
  // Text without the magic gets exactly this reason.
  EXPECT_EQ(error, "not a recorded game");
  std::string otherFormat = writeRecording(sample());
  // Byte 8 is the first byte of the format word after the 8-byte magic; the reason expected is the
  // format, not the checksum that the change also spoils.
  otherFormat[8] = 9;
  EXPECT_FALSE(readRecording(otherFormat, read, error));
  EXPECT_EQ(error, "a recording of another format");
}

TEST(RecordingFile, TheDigestIsFnv1a) {
  // The published test values of 32-bit FNV-1a.
  EXPECT_EQ(fnv1a(""), 0x811c9dc5u);
  EXPECT_EQ(fnv1a("a"), 0xe40c292cu);
  EXPECT_EQ(fnv1a("foobar"), 0xbf9cf968u);
  // The second argument carries a running digest, so hashing in pieces equals hashing the whole.
  EXPECT_EQ(fnv1a("bar", fnv1a("foo")), fnv1a("foobar"));
}

}  // namespace
}  // namespace Ostrel
