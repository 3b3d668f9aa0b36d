// The credits roll: the credits file of the language in use laid out around its widest line, and
// rolled through the band with its fades.
#include "scenes/credit.h"

#include <algorithm>

#include "core/colours.h"
#include "core/screen.h"
#include "platform/platform.h"
#include "textres/format.h"
#include "textres/game_text.h"
#include "textres/languages.h"
#include "textres/text_table.h"

namespace Ostrel {

namespace {

bool heading(const std::string& line) {
  return !line.empty() && line[0] == '#';
}
}  // namespace

void Credit::start() {
  Platform::setFontSize(FontSize);
  Platform::setFontType(Platform::FontPlain);
  const int hashWidth = Platform::textWidth("#");
  // Without a credits file the roll runs empty.
  lines = ReadTextLines(FormatShared("text/credit/%s.txt", LanguageCode), EncodingOf(LanguageCode));
  int largest = 0;
  for (const std::string& line : lines) {
    const int width = Platform::textWidth(line);
    largest = std::max(largest, heading(line) ? width - hashWidth : width + Indent);
  }
  y = StartY;
  x = (ScreenWidth - largest) / 2;
  // The last line needs only its letters' height, not a whole pitch: the roll ends as its letters
  // leave the band, however far apart the lines stand.
  height = lines.empty() ? 0 : (int32_t(lines.size()) - 1) * Pitch + FontSize;
}

bool Credit::update() {
  y -= Speed;
  return int32_t(y) > -height;
}

int Credit::opacityAt(int32_t c) {
  if (c < FadeRows) return c * 255 / FadeRows;
  if (c > FadeOutFrom) return (FadeOutFrom - c) * 255 / FadeRows + 255;
  return 255;
}

void Credit::draw() {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int32_t c = int32_t(y) + Pitch * int32_t(i);
    // A line shows once its letters are wholly inside the band, where the fade-in starts from 0.
    if (c < 0 || c + FontSize - 1 > BandBottom) continue;
    Platform::setBlendMode(Platform::Blend::Alpha, opacityAt(c));
    const std::string& line = lines[i];
    if (heading(line)) {
      Platform::drawText(x, c + BandTop, std::string_view(line).substr(1), PaleYellow);
    } else {
      Platform::drawText(x + Indent, c + BandTop, line, White);
    }
  }
  Platform::setBlendMode(Platform::Blend::None, 255);
}

void Credit::freeLines() {
  lines.clear();
  lines.shrink_to_fit();
}

}  // namespace Ostrel
