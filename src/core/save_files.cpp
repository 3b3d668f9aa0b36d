// Reading and writing the save files. Writes replace the old file atomically, so a crash, a kill
// or a full disk leaves the old file or the new one, never a torn one.
#include "core/save_files.h"

#include <array>
#include <cstdio>
#include <fstream>

#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr std::size_t FieldBytes = 4;

std::optional<std::string> recordedProgress;  // while a recorded game plays back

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

std::optional<Progress> readProgress(std::string_view bytes, int32_t stageCount) {
  if (bytes.size() < ProgressBytes) return std::nullopt;  // a torn or foreign file: a fresh game
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  Progress p{readLE(b), readLE(b + 4), readLE(b + 8), readLE(b + 12)};
  // The game never writes negative values; a file holding one is damaged and used not at all.
  if (p.stage < 0 || p.pieces < 0 || p.points < 0) return std::nullopt;
  // After the last stage, or with a shorter order list, the saved stage is gone: a fresh game.
  if (p.stage >= stageCount) return std::nullopt;
  return p;
}

std::string progressFileBytes() {
  std::ifstream in(Platform::userDataFile(ProgressFile), std::ios::binary);
  if (!in) return {};
  char bytes[ProgressBytes] = {};
  in.read(bytes, std::streamsize(ProgressBytes));
  return std::string(bytes, std::size_t(in.gcount()));
}

void setRecordedProgress(const std::string* bytes) {
  recordedProgress = bytes ? std::optional<std::string>(*bytes) : std::nullopt;
}

std::optional<Progress> readProgressFile(int32_t stageCount) {
  if (recordedProgress) return readProgress(*recordedProgress, stageCount);
  std::ifstream in(Platform::userDataFile(ProgressFile), std::ios::binary);
  if (!in) return std::nullopt;
  char bytes[ProgressBytes] = {};
  in.read(bytes, std::streamsize(ProgressBytes));
  return readProgress(std::string_view(bytes, std::size_t(in.gcount())), stageCount);
}

void writeProgressFile(const Progress& progress) {
  std::array<unsigned char, ProgressBytes> bytes{};
  writeLE(&bytes[0], progress.stage);
  writeLE(&bytes[4], progress.pieces);
  writeLE(&bytes[8], progress.lives);
  writeLE(&bytes[12], progress.points);
  writeSave(ProgressFile, bytes.data(), bytes.size());
}

int32_t readHighScore() {
  std::FILE* f = std::fopen(Platform::userDataFile(HighScoreFile).c_str(), "rb");
  if (!f) return 0;
  unsigned char b[FieldBytes];
  const bool whole = std::fread(b, 1, FieldBytes, f) == FieldBytes;
  std::fclose(f);
  return whole ? readLE(b) : 0;
}

void writeHighScore(int32_t score) {
  unsigned char bytes[FieldBytes];
  writeLE(bytes, score);
  writeSave(HighScoreFile, bytes, sizeof bytes);
}

}  // namespace Ostrel
