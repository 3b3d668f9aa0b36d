// The packed form of a recorded game's readings: each frame's readings as a few bytes, and runs of
// frames that read the same, or the same as one of the last few, as one byte or two.
#include "platform/harness/readings.h"

#include <algorithm>

namespace Ostrel::Platform::Harness {
namespace {

// The bytes of one reading inside a frame.
enum Token : uint8_t {
  WordSame = 1,  // the input word as last read
  WordNew = 2,   // varint: a new input word
  KeyUp = 3,     // byte: the scan code asked about, up
  KeyDown = 4,   // byte: the scan code asked about, down
  Millis = 5,    // zigzag varint: the clock's change since its last reading
  Sound = 6,     // byte: isSoundPlaying + 1
  Answer = 7,    // byte: the answer
};

// A group: varint (count - 1) << 4 | what, where what < CacheSize repeats that entry of the
// recently used frames and Literal brings a new one (varint length, bytes).
constexpr uint64_t Literal = 8;
constexpr std::size_t CacheSize = 8;
constexpr int GroupShift = 4;
// A frame reads a handful of things; more than this is no game's frame.
constexpr std::size_t MostFrameBytes = 4096;
// Some four years of frames: beyond that a count is damage.
constexpr uint64_t MostFrames = uint64_t(1) << 33;
constexpr int VarintBits = 64;
constexpr int VarintStep = 7;
constexpr uint8_t VarintMore = 0x80;

void putVarint(std::string& out, uint64_t v) {
  while (v >= VarintMore) {
    out.push_back(char(uint8_t(v) | VarintMore));
    v >>= VarintStep;
  }
  out.push_back(char(uint8_t(v)));
}

bool getVarint(std::string_view& in, uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < VarintBits; shift += VarintStep) {
    if (in.empty()) return false;
    const uint8_t b = uint8_t(in.front());
    in.remove_prefix(1);
    v |= uint64_t(b & (VarintMore - 1)) << shift;
    if (!(b & VarintMore)) return true;
  }
  return false;
}

// Small changes of either sign in few bytes.
uint64_t zigzag(int32_t d) {
  return uint32_t(uint32_t(d) << 1) ^ uint32_t(d >> 31);
}
int32_t unzigzag(uint64_t v) {
  const uint32_t u = uint32_t(v);
  return int32_t((u >> 1) ^ (0u - (u & 1u)));
}

// Moves entry i to the front of the recently used frames.
void toFront(std::vector<std::string>& cache, std::size_t i) {
  std::rotate(cache.begin(), cache.begin() + std::ptrdiff_t(i), cache.begin() + std::ptrdiff_t(i) + 1);
}

void pushFront(std::vector<std::string>& cache, std::string bytes) {
  cache.insert(cache.begin(), std::move(bytes));
  if (cache.size() > CacheSize) cache.pop_back();
}

}  // namespace

void ReadingsRecorder::add(Reading r) {
  switch (r.kind) {
    case ReadingKind::Word:
      if (r.value == lastWord_) {
        frame_.push_back(char(WordSame));
      } else {
        frame_.push_back(char(WordNew));
        putVarint(frame_, r.value);
        lastWord_ = r.value;
      }
      break;
    case ReadingKind::Key:
      frame_.push_back(char((r.value & 1) ? KeyDown : KeyUp));
      frame_.push_back(char(uint8_t(r.value >> 1)));
      break;
    case ReadingKind::Millis:
      frame_.push_back(char(Millis));
      putVarint(frame_, zigzag(int32_t(r.value - lastMillis_)));
      lastMillis_ = r.value;
      break;
    case ReadingKind::Sound:
      frame_.push_back(char(Sound));
      frame_.push_back(char(uint8_t(r.value)));
      break;
    case ReadingKind::Answer:
      frame_.push_back(char(Answer));
      frame_.push_back(char(uint8_t(r.value)));
      break;
  }
}

void ReadingsRecorder::endFrame() {
  ++frames_;
  if (count_ > 0 && frame_ == group_) {
    ++count_;
  } else {
    flushGroup();
    group_.swap(frame_);
    count_ = 1;
  }
  frame_.clear();
}

void ReadingsRecorder::flushGroup() {
  if (count_ == 0) return;
  const auto at = std::find(cache_.begin(), cache_.end(), group_);
  const uint64_t head = (count_ - 1) << GroupShift;
  if (at != cache_.end()) {
    const std::size_t i = std::size_t(at - cache_.begin());
    putVarint(packed_, head | i);
    toFront(cache_, i);
  } else {
    putVarint(packed_, head | Literal);
    putVarint(packed_, group_.size());
    packed_ += group_;
    pushFront(cache_, group_);
  }
  count_ = 0;
}

std::string ReadingsRecorder::finish() {
  // A frame begun but never presented (the last readings before the game ended) still counts.
  if (!frame_.empty()) endFrame();
  flushGroup();
  return packed_;
}

bool ReadingsPlayer::open(std::string_view packed, std::string& error) {
  *this = ReadingsPlayer{};
  std::vector<std::string> cache;
  std::string_view in = packed;
  while (!in.empty()) {
    uint64_t head = 0;
    if (!getVarint(in, head)) {
      error = "the readings end inside a group";
      return false;
    }
    const uint64_t what = head & ((uint64_t(1) << GroupShift) - 1);
    const uint64_t count = (head >> GroupShift) + 1;
    std::string bytes;
    if (what == Literal) {
      uint64_t length = 0;
      if (!getVarint(in, length) || length > in.size() || length > MostFrameBytes) {
        error = "a frame's readings are cut short";
        return false;
      }
      bytes.assign(in.substr(0, std::size_t(length)));
      in.remove_prefix(std::size_t(length));
      if (!checkFrame(bytes)) {
        error = "a frame's readings cannot be read";
        return false;
      }
      pushFront(cache, bytes);
    } else if (what < cache.size()) {
      bytes = cache[std::size_t(what)];
      toFront(cache, std::size_t(what));
    } else {
      error = "a frame repeats one that was never read";
      return false;
    }
    if (count > MostFrames - frames_) {
      error = "too many frames";
      return false;
    }
    frames_ += count;
    groups_.push_back({std::move(bytes), count});
  }
  return true;
}

bool ReadingsPlayer::checkFrame(std::string_view in) {
  std::vector<Reading> ignored;
  uint32_t word = 0, clock = 0;
  return decodeFrame(in, word, clock, ignored);
}

bool ReadingsPlayer::decodeFrame(std::string_view in, uint32_t& word, uint32_t& clock,
                                 std::vector<Reading>& out) {
  out.clear();
  while (!in.empty()) {
    const uint8_t token = uint8_t(in.front());
    in.remove_prefix(1);
    uint64_t v = 0;
    switch (token) {
      case WordSame:
        out.push_back({ReadingKind::Word, word});
        break;
      case WordNew:
        if (!getVarint(in, v) || v > UINT32_MAX) return false;
        word = uint32_t(v);
        out.push_back({ReadingKind::Word, word});
        break;
      case KeyUp:
      case KeyDown:
        if (in.empty()) return false;
        out.push_back({ReadingKind::Key, uint32_t(uint8_t(in.front())) << 1 | (token == KeyDown ? 1u : 0u)});
        in.remove_prefix(1);
        break;
      case Millis:
        if (!getVarint(in, v) || v > UINT32_MAX) return false;
        clock += uint32_t(unzigzag(v));
        out.push_back({ReadingKind::Millis, clock});
        break;
      case Sound:
      case Answer:
        if (in.empty()) return false;
        out.push_back({token == Sound ? ReadingKind::Sound : ReadingKind::Answer, uint8_t(in.front())});
        in.remove_prefix(1);
        break;
      default:
        return false;
    }
  }
  return true;
}

bool ReadingsPlayer::nextFrame(std::vector<Reading>& frame) {
  while (group_ < groups_.size() && used_ == groups_[group_].count) {
    ++group_;
    used_ = 0;
  }
  if (group_ >= groups_.size()) {
    frame.clear();
    return false;
  }
  ++used_;
  return decodeFrame(groups_[group_].bytes, word_, clock_, frame);
}

}  // namespace Ostrel::Platform::Harness
