// The yes/no questions, drawn in the game's own window with the game's font and texts: a small
// panel over the last picture, answered with the keyboard, the mouse or a joypad.
#include "platform/harness/question.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/harness/recording.h"
#include "platform/harness/script.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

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
constexpr Uint8 Shade = 128;
// The panel's own frames keep to the game's rate when presenting does not wait for the display.
constexpr int64_t FrameMicros = 16666;
constexpr int MicrosPerMilli = 1000;

constexpr Colour PanelFill = rgb(18, 26, 52);
constexpr Colour PanelEdge = rgb(170, 190, 255);
constexpr Colour CaptionColour = rgb(170, 190, 255);
constexpr Colour MessageColour = rgb(255, 255, 255);
constexpr Colour ButtonFill = rgb(46, 60, 104);
constexpr Colour ButtonEdge = rgb(110, 130, 190);
constexpr Colour LabelColour = rgb(255, 255, 255);
constexpr Colour ChosenFill = rgb(255, 255, 128);  // the game's pale yellow
constexpr Colour ChosenEdge = rgb(255, 255, 255);
constexpr Colour ChosenLabel = rgb(20, 24, 40);

// The answers' labels in the game's code page, until the game gives its own.
struct Labels {
  std::string yes = "Yes", no = "No";
};

Labels& labels() {
  static Labels l;
  return l;
}

using Harness::apply;
using Harness::Command;
using Harness::keyCommand;
using Harness::padCommand;

struct Layout {
  SDL_Rect panel{}, yes{}, no{};
  std::string caption;
  std::vector<std::string> lines;  // of the message, in the game's code page
  int captionY = 0, messageY = 0;
};

// The message's lines; a code-page trail byte is never a line feed, so bytes can be split as they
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

Layout layOut(std::string_view text, std::string_view caption) {
  Layout l;
  l.caption = std::string(caption);
  l.lines = messageLines(text);
  const auto& lab = labels();
  const int buttonW = std::max({MinButtonWidth, panelTextWidth(lab.yes, LabelSize) + 2 * LabelMargin,
                                panelTextWidth(lab.no, LabelSize) + 2 * LabelMargin});
  int width =
      std::max({MinPanelWidth, panelTextWidth(text, MessageSize) + 2 * Padding,
                panelTextWidth(caption, CaptionSize) + 2 * Padding, 2 * buttonW + ButtonGap + 2 * Padding});
  width = std::min(width, ScreenWidth - 2 * ScreenMargin);
  const int captionBlock = l.caption.empty() ? 0 : CaptionSize + CaptionGap;
  const int height =
      Padding + captionBlock + int(l.lines.size()) * MessageSize + MessageGap + ButtonHeight + Padding;
  l.panel = {(ScreenWidth - width) / 2, (ScreenHeight - height) / 2, width, height};
  l.captionY = l.panel.y + Padding;
  l.messageY = l.captionY + captionBlock;
  const int buttonsY = l.panel.y + height - Padding - ButtonHeight;
  const int buttonsX = l.panel.x + (width - 2 * buttonW - ButtonGap) / 2;
  l.yes = {buttonsX, buttonsY, buttonW, ButtonHeight};
  l.no = {buttonsX + buttonW + ButtonGap, buttonsY, buttonW, ButtonHeight};
  return l;
}

bool inside(const SDL_Rect& r, SDL_FPoint p) {
  return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

void fill(const SDL_Rect& r, Colour c, Uint8 alpha = SDL_ALPHA_OPAQUE) {
  SDL_Renderer* ren = renderer();
  SDL_SetRenderDrawBlendMode(ren, alpha == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(ren, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), alpha);
  SDL_RenderFillRect(ren, &r);
}

void edge(const SDL_Rect& r, Colour c) {
  fill({r.x, r.y, r.w, Border}, c);
  fill({r.x, r.y + r.h - Border, r.w, Border}, c);
  fill({r.x, r.y, Border, r.h}, c);
  fill({r.x + r.w - Border, r.y, Border, r.h}, c);
}

void centredText(const SDL_Rect& within, int y, std::string_view text, int size, Colour colour) {
  drawPanelText(within.x + (within.w - panelTextWidth(text, size)) / 2, y, text, size, colour);
}

void drawButton(const SDL_Rect& r, std::string_view label, bool chosen) {
  fill(r, chosen ? ChosenFill : ButtonFill);
  edge(r, chosen ? ChosenEdge : ButtonEdge);
  centredText(r, r.y + (r.h - LabelSize) / 2, label, LabelSize, chosen ? ChosenLabel : LabelColour);
}

void drawQuestion(const Layout& l, SDL_Texture* behind, Answer selected) {
  const SDL_Rect whole{0, 0, ScreenWidth, ScreenHeight};
  fill(whole, 0);
  drawPictureCopy(behind);
  fill(whole, 0, Shade);
  fill(l.panel, PanelFill);
  edge(l.panel, PanelEdge);
  if (!l.caption.empty()) centredText(l.panel, l.captionY, l.caption, CaptionSize, CaptionColour);
  for (std::size_t i = 0; i < l.lines.size(); ++i)
    centredText(l.panel, l.messageY + int(i) * MessageSize, l.lines[i], MessageSize, MessageColour);
  drawButton(l.yes, labels().yes, selected == Answer::Yes);
  drawButton(l.no, labels().no, selected == Answer::No);
}

// What the keyboard, a joypad or the mouse did. Y and N go by the letter on the key, the other
// keys by their place, as the game's own keys do.
std::optional<Answer> playerInput(const SDL_Event& e, const Layout& l, Answer& selected,
                                  std::vector<int>& keys, uint32_t& padBits) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      if (e.key.repeat) return std::nullopt;
      const SDL_Scancode scancode = e.key.keysym.scancode;
      const int code = pcScanCode(scancode);
      if (code >= 0) keys.push_back(code);
      // Alt+Enter and F11 belong to the window.
      if ((scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) || scancode == SDL_SCANCODE_F11)
        return std::nullopt;
      Command command = keyCommand(code);
      if (code == Harness::KeyY || code == Harness::KeyN) command = Command::None;
      if (e.key.keysym.sym == SDLK_y) command = Command::Yes;
      if (e.key.keysym.sym == SDLK_n) command = Command::No;
      return apply(command, selected);
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      const uint32_t bit = padButtonBit(SDL_GameControllerButton(e.cbutton.button));
      padBits |= bit;
      return apply(padCommand(bit), selected);
    }
    case SDL_MOUSEMOTION: {
      const SDL_FPoint at = windowToPicture(e.motion.x, e.motion.y);
      if (inside(l.yes, at)) selected = Answer::Yes;
      if (inside(l.no, at)) selected = Answer::No;
      return std::nullopt;
    }
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const SDL_FPoint at = windowToPicture(e.button.x, e.button.y);
      if (inside(l.yes, at)) return Answer::Yes;
      if (inside(l.no, at)) return Answer::No;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// Holds the question open, frame by frame, until it is answered or the window closes.
Answer runQuestion(std::string_view text, std::string_view caption) {
  const Layout layout = layOut(text, caption);
  SDL_Texture* behind = copyPicture();
  auto& q = Harness::openQuestion();
  q = {true, cp932ToUtf8(text), Answer::Yes};
  std::vector<int> pressedKeys;
  uint32_t padBits = 0;
  std::optional<Harness::ScriptWatch> script;
  if (scriptedRun()) script.emplace();
  std::optional<Answer> answer;
  int64_t frameStart = micros();
  for (;;) {
    const bool open = windowMessages([&](const SDL_Event& e) {
      if (!scriptedRun() && !answer) answer = playerInput(e, layout, q.selected, pressedKeys, padBits);
    });
    if (script && !answer) answer = script->input(q.selected, pressedKeys, padBits);
    if (!open) answer = Answer::No;
    if (answer) break;
    drawQuestion(layout, behind, q.selected);
    present();
    const int64_t spent = micros() - frameStart;
    if (spent < FrameMicros) sleepMs(int((FrameMicros - spent) / MicrosPerMilli));
    frameStart = micros();
  }
  // The game goes on from the picture it left.
  if (behind) {
    drawPictureCopy(behind);
    SDL_DestroyTexture(behind);
  }
  q.open = false;
  forgetPresses(pressedKeys, padBits);
  return *answer;
}

}  // namespace

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform {

void setAnswerLabels(const char* yes, const char* no) {
  auto& l = Sdl::labels();
  l.yes = yes && *yes ? yes : "Yes";
  l.no = no && *no ? no : "No";
}

Answer askYesNo(const char* text, const char* caption) {
  return Harness::recordedAnswer([&] { return Sdl::askInWindow(text, caption); });
}

}  // namespace Ostrel::Platform

namespace Ostrel::Platform::Sdl {

Answer askInWindow(const char* text, const char* caption) {
  const std::string message = Sdl::cp932ToUtf8(text ? text : "");
  const std::string title = Sdl::cp932ToUtf8(caption ? caption : "");
  std::fprintf(stderr, "%s%s%s\n", title.c_str(), title.empty() ? "" : ": ", message.c_str());
  if (scriptedRun()) {
    Harness::ScriptAnswer given = Harness::ScriptAnswer::No;
    Harness::takeScriptAnswer(given);
    if (given != Harness::ScriptAnswer::Keys)
      return given == Harness::ScriptAnswer::Yes ? Answer::Yes : Answer::No;
  } else if (Sdl::headlessVideo()) {
    return Answer::No;  // nobody can see the question, nobody can answer it
  }
  // The start-up question comes before the game opens its window: it opens it, windowed, to ask.
  if (!Sdl::window() && initialise() != 0) return Answer::No;
  return Sdl::runQuestion(text ? text : "", caption ? caption : "");
}

}  // namespace Ostrel::Platform::Sdl
