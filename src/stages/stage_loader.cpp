// Reading a stage file (a map of the Tiled editor with CSV tile data) with TinyXML-2. Everything is
// read into local values first and written to the Stage and the bag only once the whole file has
// proved good, so a failed load never leaves half a stage behind.
#include "stages/stage_loader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pieces/catalogue.h"
#include "pieces/piece_bag.h"

namespace Ostrel {

StageErr::StageErr(const std::string& path, const char* problem) {
  formatMessage("StageErr : %s : %s", path.c_str(), problem);
}

namespace {

constexpr const char* StageFolder = "stage/";
constexpr const char* StageExtension = ".tmx";
constexpr int VisibleCells = FieldCells - FirstVisibleCell;  // the 12 x 24 tiles a file gives

// The "%d" scan: leading white space, a sign, digits; false (and value unchanged) when no digit
// comes. Values past the int range are held at its ends.
bool scanInt(const char* text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text) return false;
  value = int(std::clamp<long>(v, INT_MIN, INT_MAX));
  return true;
}

// A property's number: 0 without a "value" attribute; a value that does not scan leaves the
// number as it was.
void readInt(const char* value, int& number) {
  if (!value) {
    number = 0;
    return;
  }
  scanInt(value, number);
}

void readFloat(const char* value, float& number) {
  if (!value) {
    number = 0.0f;
    return;
  }
  char* end = nullptr;
  const float v = std::strtof(value, &end);
  if (end != value) number = v;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Pair number `pair` of an RRGGBBAA value as base 16, read no further than the value's end: a
// missing pair reads 0, a pair cut short its one digit, and one that does not begin with a
// hexadecimal digit 0.
int hexPair(const char* value, int pair) {
  if (!value) return 0;
  const std::size_t length = std::strlen(value);
  const std::size_t at = std::size_t(pair) * 2;
  if (at >= length) return 0;
  const int high = hexDigit(value[at]);
  if (high < 0) return 0;
  const int low = hexDigit(value[at + 1]);
  return low < 0 ? high : high * 16 + low;
}

int ratioIndexOf(const char* name) {
  for (int i = 0; i < PieceCount; ++i) {
    if (std::strcmp(PieceRatioNames[i], name) == 0) return i;
  }
  return -1;
}

const char* attributeValue(const tinyxml2::XMLElement* element, const char* name) {
  const tinyxml2::XMLAttribute* attribute = element->FindAttribute(name);
  return attribute ? attribute->Value() : nullptr;
}

// The values of the map's properties, starting from the defaults.
struct Properties {
  int speedupEvery = DefaultSpeedupEvery;
  float speedupRatio = DefaultSpeedupRatio;
  Platform::Colour backColour = DefaultBackColour;
  int backAlpha = DefaultBackAlpha;
  PieceRatioTable ratios{};
  bool ownRatios = false;  // the first ratio property gives every unnamed shape 0
};

Properties readProperties(const tinyxml2::XMLElement* map) {
  Properties p;
  const tinyxml2::XMLElement* list = map->FirstChildElement("properties");
  if (list) {
    for (const tinyxml2::XMLElement* property = list->FirstChildElement("property"); property;
         property = property->NextSiblingElement("property")) {
      const char* name = attributeValue(property, "name");
      if (!name) continue;
      const char* value = attributeValue(property, "value");
      if (std::strcmp(name, "bgcolor") == 0) {
        p.backColour = Platform::rgb(hexPair(value, 0), hexPair(value, 1), hexPair(value, 2));
        p.backAlpha = hexPair(value, 3);
      } else if (std::strcmp(name, "speedup-landing-time") == 0) {
        readInt(value, p.speedupEvery);
      } else if (std::strcmp(name, "speedup-ratio") == 0) {
        readFloat(value, p.speedupRatio);
      } else if (const int index = ratioIndexOf(name); index >= 0) {
        int& ratio = p.ratios[index];
        readInt(value, ratio);
        ratio = std::min(ratio, MaxPieceRatio);
        p.ownRatios = true;
      }
    }
  }
  if (!p.ownRatios) p.ratios = DefaultPieceRatios;
  return p;
}

// The tiles of rows 4..27 as cells, with the target count and the climber's start.
struct Tiles {
  std::array<Cell, VisibleCells> cells{};
  int targets = 0;
  float climberX = DefaultClimberX;
  float climberY = DefaultClimberY;
};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Tile numbers are unsigned decimals, each followed by one separator character (a comma, or the
// line break after a row). Numbers are subtracted from "firstgid" in unsigned 32-bit arithmetic,
// so the empty tile 0 wraps far out of every range and stays empty.
Tiles readTiles(const tinyxml2::XMLElement* map, const std::string& path, int firstGid) {
  const tinyxml2::XMLElement* layer = map->FirstChildElement("layer");
  const tinyxml2::XMLElement* data = layer ? layer->FirstChildElement("data") : nullptr;
  if (!data) throw SyntaxErr(path.c_str());
  // Base64 and compressed layers are refused as such, not only when their text trips the reader.
  const char* encoding = attributeValue(data, "encoding");
  if ((encoding && std::strcmp(encoding, "csv") != 0) || data->FindAttribute("compression")) {
    throw SyntaxErr(path.c_str());
  }
  const char* text = data->GetText();
  if (!text) throw SyntaxErr(path.c_str());

  Tiles tiles;
  const char* at = text;
  for (int i = 0; i < VisibleCells; ++i) {
    while (isSpace(*at)) ++at;
    // Tiled always writes the whole layer: a short one is a damaged file, not empty cells.
    if (*at == '\0') throw StageErr(path, "the tile data holds fewer than 288 tiles (12 x 24)");
    if (!isDigit(*at)) throw SyntaxErr(path.c_str());
    std::uint64_t number = 0;
    for (; isDigit(*at); ++at) {
      number = number * 10 + unsigned(*at - '0');
      if (number > UINT32_MAX) throw SyntaxErr(path.c_str());
    }
    if (*at != '\0') ++at;

    const std::uint32_t tile = std::uint32_t(number) - std::uint32_t(firstGid);
    const int fieldCell = FirstVisibleCell + i;
    Cell& cell = tiles.cells[i];
    if (tile <= StageTile::LastBlock) {
      cell = {CellKind::Block, int(tile)};
    } else if (tile >= StageTile::FirstTarget && tile <= StageTile::LastTarget) {
      cell = {CellKind::Target, int(tile - StageTile::FirstTarget)};
      ++tiles.targets;
    } else if (tile == StageTile::Climber) {
      // The last climber tile in reading order wins.
      tiles.climberX = float(fieldCell % FieldColumns * CellSize + CellSize / 2);
      tiles.climberY = float(fieldCell / FieldColumns * CellSize);
    }
  }
  return tiles;
}

}  // namespace

std::string stageFilePath(const Stage& stage, int stageNumber, const std::string& commandLineStage) {
  if (!commandLineStage.empty()) return commandLineStage;
  const auto& names = stage.StageOrder;
  if (names.empty()) throw StageErr(StageOrderPath, "the list holds no stage name");
  const std::size_t last = names.size() - 1;
  const std::size_t position = stageNumber < 0 ? 0 : std::min(std::size_t(stageNumber), last);
  // Built whole: a long name opens its own file, never a cut-off path to another.
  return StageFolder + names[position] + StageExtension;
}

StageLoadResult loadStageFile(Stage& stage, int stageNumber, const std::string& commandLineStage) {
  StageLoadResult result;
  result.path = stageFilePath(stage, stageNumber, commandLineStage);
  const std::string& path = result.path;

  tinyxml2::XMLDocument document;
  if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) throw FileOpenErr(path.c_str());
  const tinyxml2::XMLElement* map = document.FirstChildElement("map");
  const tinyxml2::XMLElement* tileset = map ? map->FirstChildElement("tileset") : nullptr;
  const char* firstGidText = tileset ? attributeValue(tileset, "firstgid") : nullptr;
  int firstGid = 0;
  if (!firstGidText || !scanInt(firstGidText, firstGid)) throw FileOpenErr(path.c_str());

  const Properties properties = readProperties(map);
  // The speed-up rule takes the spawn count modulo the count and multiplies the fall speed by the
  // ratio: a count below 1 or a ratio that is no number would break it.
  if (properties.speedupEvery < 1) throw StageErr(path, "\"speedup-landing-time\" must be 1 or more");
  if (std::isnan(properties.speedupRatio)) throw StageErr(path, "\"speedup-ratio\" is not a number");
  std::vector<int> bag = makePieceBag(properties.ratios);
  if (bag.empty()) throw StageErr(path, "no piece has a ratio above 0");
  const Tiles tiles = readTiles(map, path, firstGid);

  // The file is good: from here on nothing throws.
  stage.PieceRatios = properties.ratios;
  stage.PieceBag = std::move(bag);
  result.firstIndex = drawFromBag(stage.PieceBag);
  result.firstShape = PieceCatalogue[result.firstIndex];
  result.nextIndex = drawFromBag(stage.PieceBag);
  result.speedupEvery = properties.speedupEvery;
  result.speedupRatio = properties.speedupRatio;
  result.climberX = tiles.climberX;
  result.climberY = tiles.climberY;

  stage.prevBackColour = stage.backColour;
  stage.prevBackAlpha = stage.backAlpha;
  stage.backColour = properties.backColour;
  stage.backAlpha = properties.backAlpha;
  std::copy(tiles.cells.begin(), tiles.cells.end(), stage.cells.begin() + FirstVisibleCell);
  stage.targetsLeft = tiles.targets;
  return result;
}

}  // namespace Ostrel
