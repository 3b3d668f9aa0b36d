// Reading and writing the save files. Writes replace the old file atomically, so a crash, a kill
// or a full disk leaves the old file or the new one, never a torn one.
#include "scenes/save_files.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/app_state.h"
#include "platform/platform.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
constexpr std::size_t ProgressFields = 4;
constexpr std::size_t FieldBytes = 4;

int32_t readLE(const unsigned char* b) {
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}
void writeLE(unsigned char* b, int32_t v) {
  const uint32_t u = uint32_t(v);
  for (std::size_t i = 0; i < FieldBytes; ++i) b[i] = (unsigned char)(u >> (8 * i));
}

void writeSave(const char* name, const unsigned char* bytes, std::size_t size) {
  // Nothing for the player to do about a failed save; the old file is still there.
  if (!Platform::writeFileAtomically(Platform::userDataFile(name), bytes, size)) {
    std::fprintf(stderr, "ostrel: could not write the save file \"%s\"\n", name);
  }
}
}  // namespace

bool progressSaved() {
  std::ifstream in(Platform::userDataFile(ProgressFile), std::ios::binary);
  return bool(in);
}

void loadProgress(Manager& round) {
  std::ifstream in(Platform::userDataFile(ProgressFile), std::ios::binary);
  if (!in) return;
  std::array<unsigned char, ProgressFields * FieldBytes> bytes{};
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  if (in.gcount() != std::streamsize(bytes.size())) return;  // a torn or foreign file: a fresh game

  const int32_t stageNumber = readLE(&bytes[0]);
  const int32_t pieces = readLE(&bytes[4]);
  const int32_t lives = readLE(&bytes[8]);
  const int32_t points = readLE(&bytes[12]);
  // The game never writes negative values; a file holding one is damaged and used not at all.
  if (stageNumber < 0 || pieces < 0 || points < 0) return;
  // After the last stage, or with a shorter order list, the saved stage is gone: a fresh game.
  if (stageNumber >= int32_t(round.stage.StageOrder.size())) return;
  round.stageIndex = stageNumber;
  round.piecesLanded = pieces;
  // A game over keeps the stage reached but not its lives and score.
  if (lives <= 0) return;
  round.lives = lives;
  round.score.points = points;
}

void saveProgress(const Manager& round) {
  std::array<unsigned char, ProgressFields * FieldBytes> bytes{};
  writeLE(&bytes[0], round.stageIndex);
  writeLE(&bytes[4], round.savedPieces);
  writeLE(&bytes[8], round.savedLives);
  writeLE(&bytes[12], round.savedScore);
  writeSave(ProgressFile, bytes.data(), bytes.size());
}

void saveHighScore(AppState& app, int32_t finalScore) {
  if (app.highScore >= finalScore) return;
  app.highScore = finalScore;
  unsigned char bytes[FieldBytes];
  writeLE(bytes, finalScore);
  writeSave(HighScoreFile, bytes, sizeof bytes);
}

}  // namespace Ostrel
