// The file of a recorded game ("last.replay", "best.replay"): the program and stage set it was
// played with, where everything stood when the game began, and the readings it took, frame by frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/snapshots.h"
#include "core/transition.h"

namespace Ostrel {

constexpr const char* LastGameFile = "last.replay";
constexpr const char* BestGameFile = "best.replay";

// Everything a game takes over from what ran before it.
struct GameStart {
  int32_t scene = 0;  // the game's first scene: the opening story, or play
  std::string stage;  // a test start's stage file; "" for a normal start
  bool continueGame = false;
  bool musicOn = false;
  int32_t highScore = 0;
  PieceSnapshot pieces;        // the piece generator
  RandomSnapshot effects;      // the effects' generator
  std::string progress;        // "save1" as it was (at most 16 bytes; "" when missing)
  Transition::Snapshot cover;  // the screen cover
  ControllerSnapshot controller;
  ScenerySnapshot scenery;
};

struct Recording {
  std::string version;    // the program's
  uint32_t stageSet = 0;  // the digest of the stage set (stageSetDigest)
  GameStart start;
  int32_t finalScore = 0;
  uint64_t frames = 0;
  std::string readings;  // packed by the platform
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
