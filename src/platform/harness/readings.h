// The readings of a recorded game and their packed form: each frame's readings as a few bytes,
// and runs of frames that read the same as one byte or two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Platform::Harness {

// What the game read from the machine, in the order it read it.
enum class ReadingKind : uint8_t { Word, Key, Millis, Sound, Answer };
struct Reading {
  ReadingKind kind = ReadingKind::Word;
  // Word: the input word; Key: scan code << 1 | down; Millis: the clock; Sound: isSoundPlaying + 1;
  // Answer: 0 Yes, 1 No.
  uint32_t value = 0;
  bool operator==(const Reading&) const = default;
};

// Packs readings frame by frame as they come.
class ReadingsRecorder {
 public:
  void add(Reading r);
  // The frame's readings are complete (it was presented).
  void endFrame();
  // Every frame, the last one too even if it was never presented, packed.
  std::string finish();
  uint64_t frames() const { return frames_; }

 private:
  void flushGroup();
  std::string frame_, group_, packed_;
  uint64_t count_ = 0, frames_ = 0;
  uint32_t lastWord_ = 0, lastMillis_ = 0;
  std::vector<std::string> cache_;
};

// Unpacks them again, a frame at a time.
class ReadingsPlayer {
 public:
  // Checks the whole of `packed`; false, with what is wrong in `error`, for damaged readings.
  bool open(std::string_view packed, std::string& error);
  // The next frame's readings, or false when every frame has been played.
  bool nextFrame(std::vector<Reading>& frame);
  uint64_t frames() const { return frames_; }
  // Every frame has been handed out.
  bool atEnd() const {
    return group_ >= groups_.size() || (group_ + 1 == groups_.size() && used_ == groups_[group_].count);
  }

 private:
  struct Group {
    std::string bytes;
    uint64_t count = 0;
  };
  static bool checkFrame(std::string_view in);
  static bool decodeFrame(std::string_view in, uint32_t& word, uint32_t& clock, std::vector<Reading>& out);
  std::vector<Group> groups_;
  std::size_t group_ = 0;
  uint64_t used_ = 0, frames_ = 0;
  uint32_t word_ = 0, clock_ = 0;
};

}  // namespace Ostrel::Platform::Harness
