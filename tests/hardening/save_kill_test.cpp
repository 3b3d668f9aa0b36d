// Saves under kill: a child process rewrites "save1" and "save2" through the platform's atomic
// write without pause and is killed (SIGKILL) at random moments, hundreds of times; after every
// kill each file must hold one whole content that was written, never a cut or mixed one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

constexpr int Kills = 400;
constexpr int ProgressFields = 4;  // "save1": stage, pieces, lives, score
constexpr std::size_t FieldBytes = 4;
constexpr std::size_t ProgressBytes = ProgressFields * FieldBytes;
constexpr std::size_t HighScoreBytes = FieldBytes;
// Writes timed to learn how long one round of both files takes on this disk.
constexpr int TimedRounds = 8;
// Kills land anywhere in the child's first few rounds of writes, start-up included.
constexpr int RoundsInKillWindow = 4;
constexpr unsigned Seed = 20240615;
constexpr int ChildWriteFailed = 3;

// Version k of a file: every field holds k + its index, so a file mixed from two versions or cut
// short never reads as a version.
std::string content(int32_t version, int fields) {
  std::string bytes;
  for (int i = 0; i < fields; ++i) {
    const uint32_t v = uint32_t(version) + uint32_t(i);
    for (std::size_t b = 0; b < FieldBytes; ++b) bytes.push_back(char((v >> (8 * b)) & 0xFF));
  }
  return bytes;
}

std::optional<std::string> readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The version a file holds; nothing when it is missing; -1 when it is not a whole version.
std::optional<int32_t> versionOf(const fs::path& path, int fields) {
  const auto bytes = readWhole(path);
  if (!bytes) return std::nullopt;
  if (bytes->size() != fields * FieldBytes) return -1;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
  const int32_t version =
      int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  return *bytes == content(version, fields) ? version : -1;
}

bool writeRound(const fs::path& save1, const fs::path& save2, int32_t version) {
  const std::string progress = content(version, ProgressFields);
  const std::string highScore = content(version, 1);
  return Ostrel::Platform::writeFileAtomically(save1, progress.data(), progress.size()) &&
         Ostrel::Platform::writeFileAtomically(save2, highScore.data(), highScore.size());
}

TEST(SavesUnderKill, EachFileIsAlwaysAWholeOldOrNewContent) {
  char pattern[] = "/tmp/ostrel_kill_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  const fs::path save1 = dir / "save1", save2 = dir / "save2";

  // Version 0 is on the disk before the first kill; later rounds write versions 1, 2, ...
  const auto timing = std::chrono::steady_clock::now();
  for (int i = 0; i < TimedRounds; ++i) ASSERT_TRUE(writeRound(save1, save2, 0));
  const auto round = (std::chrono::steady_clock::now() - timing) / TimedRounds;
  const auto window = std::chrono::duration_cast<std::chrono::microseconds>(round * RoundsInKillWindow) +
                      std::chrono::microseconds(1000);

  std::mt19937 random(Seed);
  std::uniform_int_distribution<int64_t> delay(0, window.count());
  int32_t last1 = 0, last2 = 0;
  int killsAfterAWrite = 0, killsBetweenTheFiles = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    const int32_t first = last1 + 1;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int32_t v = first;; ++v)
        if (!writeRound(save1, save2, v)) _exit(ChildWriteFailed);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

    const auto v1 = versionOf(save1, ProgressFields);
    const auto v2 = versionOf(save2, 1);
    ASSERT_TRUE(v1 && v2) << "a save file vanished after kill " << kill;
    ASSERT_NE(*v1, -1) << "\"save1\" is cut or mixed after kill " << kill;
    ASSERT_NE(*v2, -1) << "\"save2\" is cut or mixed after kill " << kill;
    // Old or new: never an earlier version, never one not yet written.
    ASSERT_GE(*v1, last1) << "kill " << kill;
    ASSERT_GE(*v2, last2) << "kill " << kill;
    // Each round finishes "save1" before it starts "save2", so "save2" is never ahead.
    ASSERT_LE(*v2, *v1) << "kill " << kill;
    killsAfterAWrite += *v1 > last1;
    killsBetweenTheFiles += *v2 != *v1;
    last1 = *v1;
    last2 = *v2;
  }

  auto temporaries = [&] {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      count += name != "save1" && name != "save2";
    }
    return count;
  };
  const int leftovers = temporaries();
  std::printf(
      "%d kills (%d after at least one new write, %d between save1 and save2); %d versions written; "
      "a round of both files took %lld us; %d temporary files of killed writers\n",
      Kills, killsAfterAWrite, killsBetweenTheFiles, last1,
      static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(round).count()),
      leftovers);
  // The next save clears what killed writers left behind.
  ASSERT_TRUE(writeRound(save1, save2, last1 + 1));
  EXPECT_EQ(temporaries(), 0) << "temporary files of dead writers pile up beside the saves";
  EXPECT_GT(last1, 0) << "no write ever finished before a kill: the test proved nothing";
  fs::remove_all(dir);
}

}  // namespace
