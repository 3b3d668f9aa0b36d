// The question panel: its layout from the texts' widths in the game's font, and its drawing in the
// panel's own colours and sizes over the last picture, darkened.
#include "core/question_panel.h"

#include <algorithm>

#include "core/colours.h"

namespace Ostrel {
namespace {

using Platform::rgb;
using Box = Platform::QuestionButtons::Box;

// Sizes in logical pixels.
constexpr int CaptionSize = 18;
constexpr int MessageSize = 26;
constexpr int LabelSize = 22;
constexpr int Padding = 32;     // between the panel's edge and what it holds
constexpr int CaptionGap = 18;  // below the caption
constexpr int MessageGap = 34;  // between the message and the buttons
constexpr int MinPanelWidth = 460;
constexpr int ScreenMargin = 40;  // the panel keeps this far from the picture's edges
constexpr int ButtonHeight = 48;
constexpr int MinButtonWidth = 150;
constexpr int LabelMargin = 28;  // on either side of the longer label
constexpr int ButtonGap = 40;
constexpr int Border = 2;
// How dark the picture behind the panel turns (of 255): still seen, clearly not in play.
constexpr int Shade = 128;
constexpr int Opaque = 255;

constexpr Platform::Colour PanelFill = rgb(18, 26, 52);
constexpr Platform::Colour PanelEdge = rgb(170, 190, 255);
constexpr Platform::Colour CaptionColour = rgb(170, 190, 255);
constexpr Platform::Colour MessageColour = White;
constexpr Platform::Colour ButtonFill = rgb(46, 60, 104);
constexpr Platform::Colour ButtonEdge = rgb(110, 130, 190);
constexpr Platform::Colour LabelColour = White;
constexpr Platform::Colour ChosenFill = PaleYellow;
constexpr Platform::Colour ChosenEdge = White;
constexpr Platform::Colour ChosenLabel = rgb(20, 24, 40);

// Plain letters of one size: the panel sets the font for each text it measures or draws.
int textWidth(std::string_view text, int size) {
  Platform::setFontType(Platform::FontPlain);
  Platform::setFontSize(size);
  return Platform::textWidth(text);
}

// The message's lines; in UTF-8 no byte of a letter is a line feed, so bytes can be split as they
// are.
std::vector<std::string> messageLines(std::string_view text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\n')
      out.emplace_back();
    else if (c != '\r')
      out.back().push_back(c);
  }
  return out;
}

void fill(const Box& r, Platform::Colour c, int alpha = Opaque) {
  Platform::setBlendMode(alpha == Opaque ? Platform::Blend::None : Platform::Blend::Alpha, alpha);
  Platform::drawBox(r.x, r.y, r.x + r.w, r.y + r.h, c, true);
}

void edge(const Box& r, Platform::Colour c) {
  fill({r.x, r.y, r.w, Border}, c);
  fill({r.x, r.y + r.h - Border, r.w, Border}, c);
  fill({r.x, r.y, Border, r.h}, c);
  fill({r.x + r.w - Border, r.y, Border, r.h}, c);
}

void centredText(const Box& within, int y, std::string_view text, int size, Platform::Colour colour) {
  const int x = within.x + (within.w - textWidth(text, size)) / 2;
  Platform::setBlendMode(Platform::Blend::None, Opaque);
  Platform::drawText(x, y, text, colour);
}

void drawButton(const Box& r, std::string_view label, bool chosen) {
  fill(r, chosen ? ChosenFill : ButtonFill);
  edge(r, chosen ? ChosenEdge : ButtonEdge);
  centredText(r, r.y + (r.h - LabelSize) / 2, label, LabelSize, chosen ? ChosenLabel : LabelColour);
}

}  // namespace

Platform::QuestionButtons QuestionPanel::layOut(std::string_view text, std::string_view captionText,
                                                std::string_view yes, std::string_view no) {
  caption = std::string(captionText);
  yesLabel = std::string(yes);
  noLabel = std::string(no);
  lines = messageLines(text);
  const int buttonW = std::max({MinButtonWidth, textWidth(yes, LabelSize) + 2 * LabelMargin,
                                textWidth(no, LabelSize) + 2 * LabelMargin});
  int width =
      std::max({MinPanelWidth, textWidth(text, MessageSize) + 2 * Padding,
                textWidth(captionText, CaptionSize) + 2 * Padding, 2 * buttonW + ButtonGap + 2 * Padding});
  width = std::min(width, Platform::ScreenWidth - 2 * ScreenMargin);
  const int captionBlock = caption.empty() ? 0 : CaptionSize + CaptionGap;
  const int height =
      Padding + captionBlock + int(lines.size()) * MessageSize + MessageGap + ButtonHeight + Padding;
  panel = {(Platform::ScreenWidth - width) / 2, (Platform::ScreenHeight - height) / 2, width, height};
  captionY = panel.y + Padding;
  messageY = captionY + captionBlock;
  const int buttonsY = panel.y + height - Padding - ButtonHeight;
  const int buttonsX = panel.x + (width - 2 * buttonW - ButtonGap) / 2;
  yesButton = {buttonsX, buttonsY, buttonW, ButtonHeight};
  noButton = {buttonsX + buttonW + ButtonGap, buttonsY, buttonW, ButtonHeight};
  return {yesButton, noButton};
}

void QuestionPanel::draw(Platform::Answer selected) {
  fill({0, 0, Platform::ScreenWidth, Platform::ScreenHeight}, Black, Shade);
  fill(panel, PanelFill);
  edge(panel, PanelEdge);
  if (!caption.empty()) centredText(panel, captionY, caption, CaptionSize, CaptionColour);
  for (std::size_t i = 0; i < lines.size(); ++i)
    centredText(panel, messageY + int(i) * MessageSize, lines[i], MessageSize, MessageColour);
  drawButton(yesButton, yesLabel, selected == Platform::Answer::Yes);
  drawButton(noButton, noLabel, selected == Platform::Answer::No);
}

QuestionPanel& questionPanel() {
  static QuestionPanel panel;
  return panel;
}

}  // namespace Ostrel
