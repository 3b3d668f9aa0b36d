// The two save files in the user's data folder: "save1", the progress of the last game that
// reached the second stage (16 bytes: stage, pieces, lives, score), and "save2", the high score
// (4 bytes). Little-endian signed 32-bit integers, no header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrel {

constexpr const char* ProgressFile = "save1";
constexpr std::size_t ProgressBytes = 16;
constexpr const char* HighScoreFile = "save2";

// What "save1" holds, once checked.
struct Progress {
  int32_t stage = 0;
  int32_t pieces = 0;
  int32_t lives = 0;  // 0 or less: the game ended; only the stage and the pieces count
  int32_t points = 0;
};

// Reads the content of "save1" for an order list of stageCount stages: nothing when it is
// short, holds a negative stage, pieces or score, or names a stage past the end of the list.
std::optional<Progress> readProgress(std::string_view bytes, int32_t stageCount);
// The same, read from the file; nothing when it is missing.
std::optional<Progress> readProgressFile(int32_t stageCount);
// Replaces "save1" with this progress.
void writeProgressFile(const Progress& progress);
// Whether "save1" exists (CONTINUE has something to continue).
bool progressSaved();

// The bytes of "save1" (at most ProgressBytes), or "" when it is missing: kept with a recorded game.
std::string progressFileBytes();
// While a recorded game plays back, "save1" as it was when the game was recorded stands in for the
// file (nullptr: the file again).
void setRecordedProgress(const std::string* bytes);

// The high score in "save2": 0 when the file is missing or short.
int32_t readHighScore();
// Replaces "save2" with this score.
void writeHighScore(int32_t score);

}  // namespace Ostrel
