// The two save files in the user's data folder: "save1", the progress of the last game that
// reached the second stage (16 bytes: stage, pieces, lives, score), and "save2", the high score
// (4 bytes). Little-endian signed 32-bit integers, no header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Ostrel {

class Manager;
class AppState;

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

// Restores a continued game from "save1". A missing or damaged file restores nothing; a stage
// past the end of the order list restores nothing; lives of 0 or less restore only the stage and
// the pieces landed.
void loadProgress(Manager& round);
// Writes the round's stage and its snapshot of the last attempt's start to "save1".
void saveProgress(const Manager& round);
// Raises the high score to a better final score and writes it to "save2"; an equal or lower
// score writes nothing.
void saveHighScore(AppState& app, int32_t finalScore);
// Whether "save1" exists (CONTINUE has something to continue).
bool progressSaved();

}  // namespace Ostrel
