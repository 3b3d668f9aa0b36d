// The numbered small images cut from "data/gph/graph.png": blocks, target blocks, flash tiles
// and their quarters, the climber, score tokens, the "next" caption and the large digits.
#pragma once

#include <map>

namespace Ostrel {

namespace Sprite {
constexpr int Block = 0;         // + colour 0..13
constexpr int TargetBlock = 14;  // + colour 0..13
constexpr int Flash = 28;
constexpr int FlashQuarter = 29;  // + 0..3: top left, top right, bottom left, bottom right
constexpr int FlashDark = 33;
constexpr int Climber = 35;
constexpr int Token = 36;  // + level 0..3
constexpr int NextCaption = 40;
constexpr int Digit = 41;  // + 0..9
}  // namespace Sprite

class SpriteSheet {
 public:
  // Loads the sheet and cuts every sprite; throws FileOpenErr when the sheet cannot be loaded.
  explicit SpriteSheet(const char* path = SheetPath);
  ~SpriteSheet();
  SpriteSheet(const SpriteSheet&) = delete;
  SpriteSheet& operator=(const SpriteSheet&) = delete;

  // The image handle of a sprite, or -1 for a number the sheet does not have.
  int operator[](int number) const;

  static constexpr const char* SheetPath = "data/gph/graph.png";

 private:
  int sheetImage = -1;
  std::map<int, int> sprites;
};

// The program's one sheet, made at start-up (null before and after).
extern SpriteSheet* TheSpriteSheet;

}  // namespace Ostrel
