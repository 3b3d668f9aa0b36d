// Long random play: a scripted run from a normal start, with random input words (seeded, so a
// run can be repeated), through the title, the stories and stage after stage, game after game.
// No sanitizer report, frames that keep coming, and a peak resident size that stays flat after
// the first tenth of the run. OSTREL_SOAK_FRAMES sets the length (CI runs the default),
// OSTREL_SOAK_SEED the seed; scripts/soak.sh runs the long one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "core/recording_file.h"
#include "dump.h"
#include "files.h"
#include "platform/harness/readings.h"
#include "program_run.h"

namespace {

using namespace OstrelTest;

constexpr long DefaultFrames = 100000;
constexpr unsigned DefaultSeed = 1;
// The peak resident size may grow by this share after the first tenth of the run.
constexpr double FlatMemory = 0.05;
// A run that shows no new frame for this long hangs.
constexpr auto LongestSilence = std::chrono::seconds(180);
// The slowest pace allowed (a sanitizer build on a busy machine), for the overall time limit.
constexpr long SlowestFramesPerSecond = 40;
constexpr long MinimumDumpEvery = 1000;
constexpr long DumpsPerRun = 1000;

// Bits of the input word (the controller's logical buttons).
constexpr uint32_t Down = 0x1, Left = 0x2, Right = 0x4, JoypadUp = 0x8;
constexpr uint32_t Decide[] = {0x10, 0x20, 0x40, 0x80};
constexpr uint32_t Pause[] = {0x800, 0x2000};
// Buttons nothing reads: they only add noise. Bit 31 (the Up arrow) decides and moves up, so it
// is left out with the directions.
constexpr uint32_t Unused[] = {0x100, 0x200, 0x400, 0x1000, 0x4000, 0x10000, 0x100000, 0x4000000};

// "save1" as the game writes it: stage 0, no pieces, 3 lives, no score.
constexpr unsigned char FirstStageSave[16] = {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};

long fromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// The random words. The title menu must never reach EXIT, which would end the run: with a save
// on the disk its cursor starts on CONTINUE (1), and every menu-down (Down) is followed by a
// menu-up (joypad up) before anything can decide, so a decision only ever meets NEW GAME or
// CONTINUE (one pair cut by the title's start leaves at most its up: CONTINUE to NEW GAME).
std::string randomScript(long frames, unsigned seed, long dumpEvery) {
  std::mt19937 random(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto sideways = [&]() -> uint32_t {
    const int pick = between(0, 5);
    return pick == 0 ? Left : pick == 1 ? Right : pick == 2 ? (Left | Right) : 0;
  };

  std::string text = "seed " + std::to_string(seed) + "\n0 answer no\n";
  // The first visit of the title starts a new game, so the opening story is told: up to NEW GAME
  // once the fade-in is over, then decide.
  text += "40 input 0x8\n44 input 0\n48 input 0x10\n52 input 0\n";
  auto word = [&](long frame, uint32_t bits) {
    char line[48];
    std::snprintf(line, sizeof line, "%ld input 0x%x\n", frame, bits);
    text += line;
  };
  for (long frame = 60; frame < frames;) {
    if (chance(0.002)) {
      // A pause, and later the press that ends it (pausing at random would keep the game
      // paused half the time).
      const uint32_t pause = Pause[between(0, 1)];
      word(frame, pause);
      frame += between(2, 4);
      word(frame, 0);
      frame += between(60, 600);
      word(frame, pause);
      frame += between(2, 4);
      continue;
    }
    if (chance(0.15)) {
      // A soft drop, then the menu-up that undoes its menu-down.
      word(frame, Down | sideways());
      frame += between(3, 40);
      word(frame, JoypadUp | sideways());
      frame += between(2, 4);
      continue;
    }
    uint32_t bits = sideways();
    if (chance(0.5)) bits |= Decide[between(0, 3)];
    if (chance(0.05)) bits |= Unused[between(0, int(std::size(Unused)) - 1)];
    word(frame, bits);
    frame += between(1, 20);
  }
  for (long frame = dumpEvery; frame <= frames; frame += dumpEvery)
    text += std::to_string(frame) + " dump @DUMP\n";
  text += std::to_string(frames) + " quit\n";
  return text;
}

// Resident-size lines of /proc/<pid>/status, in kilobytes.
long statusKb(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
  return 0;
}

// The frame of the last whole line of the dump file.
long lastDumpedFrame(const fs::path& dumps) {
  std::ifstream in(dumps, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size <= 0) return 0;
  const std::streamoff tail = std::min<std::streamoff>(size, 8192);
  std::string text(std::size_t(tail), '\0');
  in.seekg(size - tail);
  in.read(text.data(), tail);
  const std::size_t end = text.rfind('\n');
  if (end == std::string::npos) return 0;
  const std::size_t begin = text.rfind('\n', end - 1);
  return Dump(text.substr(begin == std::string::npos ? 0 : begin + 1))["frame"].integer(0);
}

// One run of the soak's script, watched while it plays: the frames its dumps reach (a run that
// stops showing new ones hangs) and its peak resident size once a tenth of the frames are done.
struct WatchedRun {
  ProgramRun run;
  long frames = 0;
  long seenFrame = 0;
  long peakAtTenth = 0;
  std::chrono::steady_clock::time_point lastProgress = std::chrono::steady_clock::now();
  RunResult outcome;

  WatchedRun(const std::string& name, const std::string& program, const std::string& script, long frameCount)
      : frames(frameCount) {
    run.folder = freshFolder(name);
    run.program = program;
    run.script = script;
    run.timeLimit = std::chrono::seconds(std::max(600L, frames / SlowestFramesPerSecond));
    fs::create_directories(run.folder / "data-home/ostrel");
    std::ofstream(run.folder / "data-home/ostrel/save1", std::ios::binary)
        .write(reinterpret_cast<const char*>(FirstStageSave), sizeof FirstStageSave);
    run.whileRunning = [this](pid_t pid) {
      const long frame = lastDumpedFrame(run.dumpFile());
      const auto now = std::chrono::steady_clock::now();
      if (frame > seenFrame) {
        seenFrame = frame;
        lastProgress = now;
      }
      if (peakAtTenth == 0 && frame >= frames / 10) peakAtTenth = statusKb(pid, "VmHWM:");
      return now - lastProgress < LongestSilence;
    };
  }
  WatchedRun(const WatchedRun&) = delete;
  WatchedRun& operator=(const WatchedRun&) = delete;

  void go() { outcome = run.go(); }

  // Played every frame to its end, with nothing from a sanitizer.
  void expectWhole() const {
    const std::string account = describe(outcome) + "\n(run folder " + run.folder.string() + ")";
    ASSERT_FALSE(outcome.killed) << "no new frame for " << LongestSilence.count() << " s after frame "
                                 << seenFrame << ", or over the time limit: " << account;
    ASSERT_EQ(outcome.signal, 0) << account;
    ASSERT_EQ(sanitizerReport(outcome.errors), "") << account;
    ASSERT_EQ(outcome.exitCode, 0) << account;
    ASSERT_FALSE(outcome.dumps.empty()) << account;
    ASSERT_EQ(Dump(outcome.dumps.back())["frame"].integer(), frames) << "the run ended early: " << account;
  }
};

// The script runs twice at once: on the sanitizer build, which reports what goes wrong, and on
// the plain build, whose resident size is the game's own. AddressSanitizer's allocator holds
// freed memory back and spreads it over size classes, so its footprint creeps up for tens of
// thousands of frames whatever the game does.
TEST(Soak, RandomPlayFromANormalStart) {
  const long frames = fromEnvironment("OSTREL_SOAK_FRAMES", DefaultFrames);
  const unsigned seed = unsigned(fromEnvironment("OSTREL_SOAK_SEED", DefaultSeed));
  const long dumpEvery = std::max(MinimumDumpEvery, frames / DumpsPerRun);
  const std::string script = randomScript(frames, seed, dumpEvery);
  if (!checkedProgramIsSanitized())
    std::printf("OSTREL_SANITIZED_PROGRAM is not set: the soak runs without sanitizers\n");

  WatchedRun checked("soak_sanitized", checkedProgram(), script, frames);
  WatchedRun measured("soak_plain", plainProgram(), script, frames);
  std::thread plain([&] { measured.go(); });
  checked.go();
  plain.join();
  checked.expectWhole();
  measured.expectWhole();
  if (testing::Test::HasFatalFailure()) return;

  // Where the random play went.
  std::set<long> scenes;
  long stages = 0, pieces = 0, games = 0, lastPieces = 0;
  for (const std::string& line : checked.outcome.dumps) {
    const Dump dump(line);
    scenes.insert(dump["scene"].integer(-1));
    stages = std::max(stages, dump["stageIndex"].integer(0) + 1);
    const long landed = dump["piecesLanded"].integer(0);
    games += landed < lastPieces;
    lastPieces = landed;
    pieces = std::max(pieces, landed);
  }
  std::printf("%ld frames (seed %u) in %.0f s with sanitizers, %.0f s without: scenes seen", frames, seed,
              checked.outcome.seconds, measured.outcome.seconds);
  for (long scene : scenes) std::printf(" %ld", scene);
  std::printf(
      "; furthest stage %ld; most pieces in a game %ld; %ld new games seen in dumps every %ld frames\n",
      stages, pieces, games, dumpEvery);
  const long before = measured.peakAtTenth, after = measured.outcome.peakKb;
  std::printf(
      "peak resident size %ld KB after the first tenth, %ld KB at the end (%+.2f %%); with "
      "sanitizers %ld KB and %ld KB\n",
      before, after, before ? 100.0 * double(after - before) / double(before) : 0.0, checked.peakAtTenth,
      checked.outcome.peakKb);
  EXPECT_TRUE(scenes.count(2)) << "random play never reached a round";
  EXPECT_GT(pieces, 0) << "no piece ever landed";
  // The game is the same on every build: a difference is state that depends on something else.
  const auto& a = checked.outcome.dumps;
  const auto& b = measured.outcome.dumps;
  const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  EXPECT_TRUE(differ.first == a.end() && differ.second == b.end())
      << "the two builds played different games; first difference:\n"
      << (differ.first == a.end() ? "(none)" : *differ.first) << "\n"
      << (differ.second == b.end() ? "(none)" : *differ.second);

  ASSERT_GT(before, 0);
  EXPECT_LT(double(after), double(before) * (1.0 + FlatMemory))
      << "memory grew after the first tenth of the run";
}

// The whole game, recorded: NEW GAME, every stage, the final bonus, the ending and its credits, as
// the automatic player won it, played with --replay on both builds. It must end on the ending with
// the recording's score, with nothing from a sanitizer and memory that does not grow in play. Made
// from the shipped game by
//   build/ostrel-whole-game --seed 1 whole.script
//   OSTREL_SCRIPT=whole.script OSTREL_RECORD=tests/hardening/whole_game.replay
//     SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/ostrel  (one command)
// and made again so when the stages or the rules change (the game then asks about another stage set
// first, and the playback goes out of step).
TEST(Soak, TheWholeGameRecordedPlaysToItsScore) {
  const fs::path file = fs::path(OSTREL_TEST_DIR) / "whole_game.replay";
  ASSERT_TRUE(fs::exists(file)) << file;
  Ostrel::Recording recording;
  std::string error;
  ASSERT_TRUE(Ostrel::readRecording(readFile(file), recording, error)) << error;
  Ostrel::Platform::Harness::ReadingsPlayer readings;
  ASSERT_TRUE(readings.open(recording.readings, error)) << error;
  // The recording's last frame is read after its last picture, which it does not show.
  const long frames = long(readings.frames()) - 1;
  std::string script;
  for (long frame = MinimumDumpEvery; frame < frames - MinimumDumpEvery; frame += MinimumDumpEvery)
    script += std::to_string(frame) + " dump @DUMP\n";
  for (long frame = frames - MinimumDumpEvery; frame <= frames; ++frame)
    script += std::to_string(frame) + " dump @DUMP\n";

  WatchedRun checked("whole_game_sanitized", checkedProgram(), script, frames);
  WatchedRun measured("whole_game_plain", plainProgram(), script, frames);
  for (WatchedRun* run : {&checked, &measured}) run->run.args = {"--replay", file.string()};
  // The cloud band's pictures make the peak of the whole game, and its memory takes a while to go
  // back; what stays resident between two fifths and four fifths of it (all play, past the band) is
  // what must not grow.
  long early = 0, late = 0;
  const auto watch = measured.run.whileRunning;
  measured.run.whileRunning = [&, watch](pid_t pid) {
    const bool going = watch(pid);
    if (early == 0 && measured.seenFrame >= frames * 2 / 5) early = statusKb(pid, "VmRSS:");
    if (late == 0 && measured.seenFrame >= frames * 4 / 5) late = statusKb(pid, "VmRSS:");
    return going;
  };
  std::thread plain([&] { measured.go(); });
  checked.go();
  plain.join();
  checked.expectWhole();
  measured.expectWhole();
  if (testing::Test::HasFatalFailure()) return;
  for (const WatchedRun* run : {&checked, &measured}) {
    EXPECT_EQ(run->outcome.errors.find("out of step"), std::string::npos) << run->outcome.errors;
    const Dump last(run->outcome.dumps.back());
    EXPECT_EQ(last["scene"].integer(), 4) << "the game ends on its ending";
    EXPECT_EQ(last["stageIndex"].integer(), last["stageCount"].integer()) << "every stage cleared";
    EXPECT_EQ(last["points"].integer(), recording.finalScore);
  }
  std::printf(
      "the whole game: %ld frames, score %d; resident size %ld KB at two fifths, %ld KB at four fifths; "
      "peak %ld KB (%ld KB with sanitizers)\n",
      frames, recording.finalScore, early, late, measured.outcome.peakKb, checked.outcome.peakKb);
  ASSERT_GT(early, 0);
  ASSERT_GT(late, 0);
  EXPECT_LT(double(late), double(early) * (1.0 + FlatMemory)) << "memory grew while playing";
}

}  // namespace
