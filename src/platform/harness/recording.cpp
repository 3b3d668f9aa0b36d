// Recorded games: the readings the game takes from the machine, kept while a game is recorded and
// handed back in their place while one plays back, with the player's pause and fast-forward.
#include "platform/harness/recording.h"

#include <cstdio>

namespace Ostrel::Platform::Harness {
namespace {

// While fast-forwarding, one frame in this many is shown.
constexpr uint64_t FastForwardFrames = 4;
// A frame not shown counts a sixtieth rounded up, so the pacing never waits for one.
constexpr int64_t SkippedFrameMicros = FrameMicros + 1;

struct Recorder {
  bool on = false;
  ReadingsRecorder readings;
};

struct Playback {
  bool on = false;
  bool over = false;  // ran out, went out of step or was ended: the window reports closing
  ReadingsPlayer player;
  std::vector<Reading> frame;
  std::size_t next = 0;
  bool lastFrame = false;  // the frame in hand is the last one
  uint64_t frameNumber = 1;
  bool paused = false;
  bool enterWasDown = false;
  uint64_t skipped = 0;  // frames not shown while fast-forwarding
  bool watched = false;  // a player watches it (it is not a scripted run's)
  bool endedByPlayer = false;
  bool endMarked = false;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

Playback& playback() {
  static Playback p;
  return p;
}

int asking = 0;  // a question in the window presents frames that are no frames of the game

bool sameReading(const Reading& recorded, ReadingKind kind, uint32_t real) {
  if (recorded.kind != kind) return false;
  // A key's answer is recorded with the key asked about: another key is another game.
  return kind != ReadingKind::Key || (recorded.value >> 1) == (real >> 1);
}

const char* readingName(ReadingKind kind) {
  static const char* const names[] = {"the input word", "a key", "the clock", "a sound", "an answer"};
  return names[int(kind)];
}

// `asked`: what the game asked for instead of what the recording holds next, if anything.
void stopPlayback(const char* why, const char* asked = nullptr) {
  auto& p = playback();
  if (!p.over && why) {
    const char* held = p.next < p.frame.size() ? readingName(p.frame[p.next].kind) : "nothing more";
    std::fprintf(stderr, "%s at frame %llu: the game took %s, the recording holds %s\n", why,
                 static_cast<unsigned long long>(p.frameNumber), asked ? asked : "no more", held);
  }
  p.over = true;
}

}  // namespace

uint32_t gameReading(ReadingKind kind, uint32_t real) {
  auto& p = playback();
  if (p.on && !p.over) {
    if (p.next < p.frame.size() && sameReading(p.frame[p.next], kind, real)) return p.frame[p.next++].value;
    if (p.next >= p.frame.size() && (p.lastFrame || p.player.atEnd()))
      stopPlayback(nullptr);  // the recording ends here
    else
      stopPlayback("The recording went out of step with the game", readingName(kind));
    return real;
  }
  if (recorder().on) recorder().readings.add({kind, real});
  return real;
}

void readingsFrameEnds() {
  if (asking > 0) return;
  if (recorder().on) recorder().readings.endFrame();
  auto& p = playback();
  if (!p.on || p.over) return;
  if (p.next < p.frame.size()) {
    stopPlayback("The recording went out of step with the game");
    return;
  }
  ++p.frameNumber;
  p.next = 0;
  if (!p.player.nextFrame(p.frame)) p.lastFrame = true;
}

Answer recordedAnswer(const std::function<Answer()>& ask) {
  // A recorded game's question was answered when it was played.
  if (playingBack()) return gameReading(ReadingKind::Answer, 1) == 0 ? Answer::Yes : Answer::No;
  // Once the watching is over (Escape, or the recording's end) the window closes as this frame
  // ends: the game's own question, asked from the keys still held, is nobody's to answer.
  if (playbackOver()) return Answer::No;
  ++asking;
  const Answer answer = ask();
  --asking;
  gameReading(ReadingKind::Answer, answer == Answer::Yes ? 0 : 1);
  return answer;
}

bool watchingPlayback() {
  auto& p = playback();
  return p.on && !p.over && !scriptedRun();
}

// The player's keys, read from the keyboard itself: the game hears only the recording.
void watcherKeys(bool escape, bool enter) {
  auto& p = playback();
  p.watched = true;
  if (escape && !p.over) {
    p.endedByPlayer = true;
    stopPlayback(nullptr);
  }
  if (enter && !p.enterWasDown) p.paused = !p.paused;
  p.enterWasDown = enter;
}

bool fastForwardSkips(bool rightHeld) {
  auto& p = playback();
  if (!rightHeld || p.paused || p.frameNumber % FastForwardFrames == 0) return false;
  ++p.skipped;
  return true;
}

bool playbackPaused() {
  const auto& p = playback();
  return p.on && !p.over && p.paused && !scriptedRun();
}

void stopWatching() {
  auto& p = playback();
  if (!p.over) p.endedByPlayer = true;
  stopPlayback(nullptr);
}

WatchMark watchMark(bool rightHeld) {
  const auto& p = playback();
  if (!p.on || scriptedRun()) return WatchMark::None;
  if (p.over) return p.watched && !p.endedByPlayer && !p.endMarked ? WatchMark::Ended : WatchMark::None;
  if (p.paused) return WatchMark::Paused;
  return rightHeld ? WatchMark::FastForward : WatchMark::Replay;
}

void endMarked() {
  playback().endMarked = true;
}

int fastForwardSpeed() {
  return int(FastForwardFrames);
}

bool playbackOver() {
  return playback().on && playback().over;
}

int64_t playbackClockLead() {
  // The frames not shown count as waited for, so the pacing does not wait for them.
  return int64_t(playback().skipped) * SkippedFrameMicros;
}

}  // namespace Ostrel::Platform::Harness

namespace Ostrel::Platform {

void beginRecording() {
  auto& r = Harness::recorder();
  r = Harness::Recorder{};
  r.on = !playingBack();
}

std::string endRecording() {
  auto& r = Harness::recorder();
  if (!r.on) return {};
  std::string packed = r.readings.finish();
  r = Harness::Recorder{};
  return packed;
}

bool recording() {
  return Harness::recorder().on;
}

bool beginPlayback(std::string_view readings, std::string& error) {
  auto& p = Harness::playback();
  p = Harness::Playback{};
  if (!p.player.open(readings, error)) return false;
  p.on = true;
  if (!p.player.nextFrame(p.frame)) p.lastFrame = true;
  return true;
}

bool playingBack() {
  return Harness::playback().on && !Harness::playback().over;
}

void endPlayback() {
  Harness::playback() = Harness::Playback{};
}

}  // namespace Ostrel::Platform
