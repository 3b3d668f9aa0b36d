// Writing and reading the file of a recorded game: a fixed header, little-endian numbers, strings
// with their length, the packed readings, and a checksum over all of it.
#include "core/recording_file.h"

#ifndef OSTREL_VERSION
// When the build defines no version, the text stays empty and programVersion writes a placeholder
// word in its place, so a recording always names some version.
#define OSTREL_VERSION ""
#endif

namespace Ostrel {

namespace {
constexpr std::string_view Magic = "OSTRLREC";
// The number right after the magic. readRecording refuses any other value before it checks the
// sum, so a file of another layout is reported as another format rather than as damaged.
constexpr uint32_t Format = 1;
constexpr uint32_t FnvPrime = 16777619u;
constexpr int ByteBits = 8;
// Names and paths longer than this are no recording's.
constexpr uint32_t LongestText = 4096;
constexpr std::size_t ChecksumBytes = 4;

// Appends to out. Every number goes low byte first, so u32(0x01020304) gives the bytes 04 03 02
// 01. u64 is its low u32 then its high one. text is a u32 length followed by the bytes, with no
// terminator.
class Writer {
 public:
  void u8(uint8_t v) { out.push_back(char(v)); }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(v >> (ByteBits * i))));
  }
  void u64(uint64_t v) {
    u32(uint32_t(v));
    u32(uint32_t(v >> 32));
  }
  void i32(int32_t v) { u32(uint32_t(v)); }
  void text(std::string_view s) {
    u32(uint32_t(s.size()));
    out += s;
  }
  std::string out;
};

// Consumes in from the front. A read that runs short or meets a value out of range returns false
// and leaves ok false. Fields read before the failure keep what was read into them.
class Reader {
 public:
  explicit Reader(std::string_view in) : in(in) {}
  bool u8(uint8_t& v) {
    if (in.empty()) return fail();
    v = uint8_t(in.front());
    in.remove_prefix(1);
    return true;
  }
  bool u32(uint32_t& v) {
    if (in.size() < 4) return fail();
    v = 0;
    // Byte i fills bits 8i to 8i+7, the inverse of Writer::u32.
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[std::size_t(i)])) << (ByteBits * i);
    in.remove_prefix(4);
    return true;
  }
  bool u64(uint64_t& v) {
    uint32_t lo = 0, hi = 0;
    if (!u32(lo) || !u32(hi)) return false;
    v = uint64_t(hi) << 32 | lo;
    return true;
  }
  bool i32(int32_t& v) {
    uint32_t u = 0;
    if (!u32(u)) return false;
    v = int32_t(u);
    return true;
  }
  bool i64(int64_t& v) {
    uint64_t u = 0;
    if (!u64(u)) return false;
    v = int64_t(u);
    return true;
  }
  bool flag(bool& v) {
    uint8_t b = 0;
    // Only 0 or 1 is accepted; any other byte marks the file damaged instead of being read as
    // true.
    if (!u8(b) || b > 1) return fail();
    v = b == 1;
    return true;
  }
  bool text(std::string& s, uint32_t longest) {
    uint32_t n = 0;
    // The length is checked against both the cap and the bytes left before anything is copied, so
    // a damaged length cannot read past the body.
    if (!u32(n) || n > longest || n > in.size()) return fail();
    s.assign(in.substr(0, n));
    in.remove_prefix(n);
    return true;
  }
  bool ok = true;
  std::string_view in;

 private:
  bool fail() { return ok = false; }
};

// The owners' snapshots, field by field in the file's order.
void write(Writer& w, const Transition::Snapshot& s) {
  // Each write/read pair must list the fields in the same order. The file has no tags, so
  // reordering one side shifts every later field.
  w.i32(s.kind);
  w.i32(s.direction);
  w.u32(s.progressBits);
  w.i32(s.leftColour);
  w.i32(s.rightColour);
  // closedAt goes out as its 64-bit pattern and comes back through i64, so a negative value
  // survives the round trip.
  w.u64(uint64_t(s.closedAt));
}
bool read(Reader& in, Transition::Snapshot& s) {
  return in.i32(s.kind) && in.i32(s.direction) && in.u32(s.progressBits) && in.i32(s.leftColour) &&
         in.i32(s.rightColour) && in.i64(s.closedAt);
}

void write(Writer& w, const ControllerSnapshot& s) {
  w.u32(s.inputWord);
  for (const ButtonSnapshot& b : s.buttons) {
    w.i32(b.state);
    w.i32(b.pressInterval);
    w.i32(b.pressTime);
    w.i32(b.lastElapsed);
  }
}
bool read(Reader& in, ControllerSnapshot& s) {
  // ok short-circuits: after the first failed field, no further button is read.
  bool ok = in.u32(s.inputWord);
  for (ButtonSnapshot& b : s.buttons)
    ok = ok && in.i32(b.state) && in.i32(b.pressInterval) && in.i32(b.pressTime) && in.i32(b.lastElapsed);
  return ok;
}

void write(Writer& w, const ScenerySnapshot& s) {
  w.u64(s.updates);
  w.i32(s.view);
}
bool read(Reader& in, ScenerySnapshot& s) {
  return in.u64(s.updates) && in.i32(s.view);
}
}  // namespace

std::string programVersion() {
  const std::string version = OSTREL_VERSION;
  return version.empty() ? "unnumbered" : version;
}

// Each byte is XORed in and then multiplied by the prime; the unsigned type makes the product wrap
// modulo 2^32.
uint32_t fnv1a(std::string_view bytes, uint32_t hash) {
  for (char c : bytes) {
    hash ^= uint8_t(c);
    hash *= FnvPrime;
  }
  return hash;
}

std::string writeRecording(const Recording& r) {
  Writer w;
  w.out += Magic;
  w.u32(Format);
  w.text(r.version);
  w.u32(r.stageSet);
  const GameStart& s = r.start;
  w.i32(s.scene);
  w.text(s.stage);
  w.u8(s.continueGame);
  w.u8(s.musicOn);
  w.i32(s.highScore);
  w.u32(s.pieces.seed);
  w.u64(s.pieces.draws);
  w.u32(s.effects.state);
  w.text(s.progress);
  write(w, s.cover);
  write(w, s.controller);
  write(w, s.scenery);
  w.i32(r.finalScore);
  w.u64(r.frames);
  w.u64(r.readings.size());
  w.out += r.readings;
  // The sum covers every byte before it, magic included, and forms the file's last four bytes.
  w.u32(fnv1a(w.out));
  return w.out;
}

bool readRecording(std::string_view bytes, Recording& r, std::string& error) {
  // Cleared first, so no value of an earlier recording survives in r, whichever way the read ends.
  r = Recording{};
  if (bytes.substr(0, Magic.size()) != Magic) {
    error = "not a recorded game";
    return false;
  }
  // A file holding only the magic has no room for the sum.
  if (bytes.size() < Magic.size() + ChecksumBytes) {
    error = "the file is cut short";
    return false;
  }
  // This read cannot fail: the length test above leaves at least four bytes here.
  Reader check(bytes.substr(bytes.size() - ChecksumBytes));
  uint32_t sum = 0;
  check.u32(sum);
  const std::string_view body = bytes.substr(0, bytes.size() - ChecksumBytes);
  // in starts past the magic and stops before the sum, so the last check can compare the readings'
  // length with exactly what is left.
  Reader in(body.substr(Magic.size()));
  uint32_t format = 0;
  if (!in.u32(format) || format != Format) {
    error = "a recording of another format";
    return false;
  }
  if (fnv1a(body) != sum) {
    error = "the file is damaged or cut short";
    return false;
  }
  GameStart& s = r.start;
  uint64_t readingsSize = 0;
  const bool ok = in.text(r.version, LongestText) && in.u32(r.stageSet) && in.i32(s.scene) &&
                  in.text(s.stage, LongestText) && in.flag(s.continueGame) && in.flag(s.musicOn) &&
                  in.i32(s.highScore) && in.u32(s.pieces.seed) && in.u64(s.pieces.draws) &&
                  in.u32(s.effects.state) && in.text(s.progress, LongestText) && read(in, s.cover) &&
                  read(in, s.controller) && read(in, s.scenery) && in.i32(r.finalScore) && in.u64(r.frames) &&
                  in.u64(readingsSize);
  // The stated size must equal the bytes left: extra trailing bytes or a short tail both make the
  // file damaged.
  if (!ok || readingsSize != in.in.size()) {
    error = "the file is damaged";
    return false;
  }
  r.readings.assign(in.in);
  return true;
}

}  // namespace Ostrel
