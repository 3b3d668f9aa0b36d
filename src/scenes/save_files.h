// The two save files in the user's data folder: "save1", the progress of the last game that
// reached the second stage (16 bytes: stage, pieces, lives, score), and "save2", the high score
// (4 bytes). Little-endian signed 32-bit integers, no header.
#pragma once

#include <cstdint>

namespace Ostrel {

class Manager;
class AppState;

constexpr const char* ProgressFile = "save1";
constexpr const char* HighScoreFile = "save2";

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
