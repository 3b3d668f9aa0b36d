// Loading a stage file into the Stage: its blocks, target blocks, backdrop, speed-up rule, piece
// ratios (and so the PieceBag), the climber's start and the first two shapes.
#pragma once

#include <string>

#include "pieces/align.h"
#include "stages/stage.h"
#include "textres/exceptions.h"

namespace Ostrel {

// What a stage sets when its file says nothing.
constexpr int DefaultSpeedupEvery = 8;       // pieces between two speed-ups
constexpr float DefaultSpeedupRatio = 1.3f;  // fall-speed factor per speed-up
constexpr Platform::Colour DefaultBackColour = Platform::rgb(128, 192, 192);
constexpr int DefaultBackAlpha = 128;
// Field pixels of column 5's centre in row 27: where the climber starts on a stage without one.
constexpr float DefaultClimberX = 132.0f;
constexpr float DefaultClimberY = 648.0f;
// Every load starts the climber walking right, at rest vertically, and active.
constexpr float ClimberStartVx = 1.0f;
constexpr float ClimberStartVy = 0.0f;

// Tile numbers of the stage files, after subtracting the tileset's "firstgid".
namespace StageTile {
constexpr unsigned LastBlock = 13;    // 0..13: block of that appearance
constexpr unsigned FirstTarget = 15;  // 15..28: target block of appearance number - 15
constexpr unsigned LastTarget = 28;
constexpr unsigned Climber = 45;  // an empty cell where the climber starts
}  // namespace StageTile

// A stage file that loads but cannot be played: the message names the file and the rule broken.
class StageErr : public exceptf {
 public:
  StageErr(const std::string& path, const char* problem);
};

// The values a load reads or draws for the round object. The round's LoadStage(stage number)
// calls loadStageFile, copies these into its members (speedupEvery, speedupRatio, the climber at
// (climberX, climberY) with ClimberStartVx, ClimberStartVy and its active flag set, the falling
// piece's shape firstShape and next index nextIndex), and resets the falling piece's rotation
// and its other per-spawn fields to 0.
struct StageLoadResult {
  std::string path;  // the file that was loaded
  int speedupEvery = DefaultSpeedupEvery;
  float speedupRatio = DefaultSpeedupRatio;
  float climberX = DefaultClimberX;
  float climberY = DefaultClimberY;
  int firstIndex = NoPiece;
  const Info::Align* firstShape = nullptr;  // PieceCatalogue[firstIndex]
  int nextIndex = NoPiece;
};

// The file a stage number plays: the command-line stage for every number when one was given
// (kept whole, however long), else "stage/<name>.tmx" of that position of StageOrder, the last
// name for a number at or past the end. Throws StageErr when there is no name to take.
std::string stageFilePath(const Stage& stage, int stageNumber, const std::string& commandLineStage);

// Loads the stage file of stageNumber. On success: rows 4..27 of stage.cells rewritten (rows 0..3
// kept), targetsLeft counted, the previous backdrop kept in prevBackColour and prevBackAlpha,
// the stage's PieceRatios and PieceBag replaced, and two shapes drawn from the new bag (the
// first to play, then the next). A load that throws changes nothing.
// Throws FileOpenErr (missing file, not well-formed XML, no "map", "tileset" or "firstgid"),
// SyntaxErr (no layer data, or tile data that is not CSV decimal numbers) or StageErr (a stage
// that cannot be played: fewer than 288 tiles, a "speedup-landing-time" below 1, a
// "speedup-ratio" that is not a number, no shape with a ratio above 0).
StageLoadResult loadStageFile(Stage& stage, int stageNumber, const std::string& commandLineStage);

}  // namespace Ostrel
