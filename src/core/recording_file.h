// The file of a recorded game ("last.replay", "best.replay"): the program and stage set it was
// played with, where everything stood when the game began, and the readings it took, frame by frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Ostrel {

constexpr const char* LastGameFile = "last.replay";
constexpr const char* BestGameFile = "best.replay";

// What one logical button of the controller remembered.
struct RecordedButton {
  int32_t state = 0, pressInterval = 0, pressTime = 0, lastElapsed = 0;
};

// Everything a game takes over from what ran before it.
struct GameStart {
  int32_t scene = 0;   // the game's first scene: the opening story, or play
  std::string stage;   // a test start's stage file; "" for a normal start
  bool continueGame = false;
  bool musicOn = false;
  int32_t highScore = 0;
  uint32_t pieceSeed = 0;    // the C runtime generator's seed
  uint64_t pieceDraws = 0;   // and the draws made from it before the game
  uint32_t effectsState = 0;  // the effects' generator
  std::string progress;       // "save1" as it was (at most 16 bytes; "" when missing)
  // The screen cover.
  int32_t coverKind = 0, coverDirection = 0;
  uint32_t coverProgress = 0;  // the bits of its progress, float or integer by its kind
  int32_t leftColour = 0, rightColour = 0;
  int64_t closedAt = 0;
  // The controller.
  uint32_t inputWord = 0;
  std::array<RecordedButton, 32> buttons{};
  // The scenery's updates so far (the stars twinkle every eighth) and its view at the last one.
  uint64_t sceneryUpdates = 0;
  int32_t sceneryView = 0;
};

struct Recording {
  std::string version;     // the program's
  uint32_t stageSet = 0;   // the digest of the stage set (stageSetDigest)
  GameStart start;
  int32_t finalScore = 0;
  uint64_t frames = 0;
  std::string readings;    // packed by the platform
};

// This program's version as recordings name it.
std::string programVersion();

// 32-bit FNV-1a of the bytes, continuing from `hash`.
constexpr uint32_t FnvStart = 2166136261u;
uint32_t fnv1a(std::string_view bytes, uint32_t hash = FnvStart);

// The file's bytes.
std::string writeRecording(const Recording& recording);
// Reads a recording's bytes; false, with what is wrong in `error`, for a damaged, cut or foreign file.
bool readRecording(std::string_view bytes, Recording& recording, std::string& error);

}  // namespace Ostrel
