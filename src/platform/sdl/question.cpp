// The yes/no questions in the game's own window: held open over the last picture, frame by frame,
// and answered with the keyboard, the mouse or a joypad; how they look is the painter's.
#include "platform/harness/question.h"

#include <algorithm>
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

// The question's own frames keep to the game's rate (FrameMicros) when presenting does not wait
// for the display.
constexpr int MicrosPerMilli = 1000;

// The answers' labels in UTF-8, until the game gives its own.
struct Labels {
  std::string yes = "Yes", no = "No";
};

Labels& labels() {
  static Labels l;
  return l;
}

QuestionPainter*& painter() {
  static QuestionPainter* p = nullptr;
  return p;
}

using Harness::apply;
using Harness::Command;
using Harness::keyCommand;
using Harness::padCommand;

bool inside(const QuestionButtons::Box& r, SDL_FPoint p) {
  return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

// The last picture, and the painter's question over it.
void drawQuestion(SDL_Texture* behind, Answer selected) {
  SDL_Renderer* ren = renderer();
  const SDL_Rect whole{0, 0, ScreenWidth, ScreenHeight};
  SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(ren, 0, 0, 0, SDL_ALPHA_OPAQUE);
  renderFillRect(ren, &whole);
  drawPictureCopy(behind);
  if (painter()) painter()->draw(selected);
}

// What the keyboard, a joypad or the mouse did. Y and N go by the letter on the key, the other
// keys by their place, as the game's own keys do.
std::optional<Answer> playerInput(const SDL_Event& e, const QuestionButtons& l, Answer& selected,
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
  // The painter measures and draws with the game's own settings: they are the game's again after.
  const DrawSettings game = drawSettings();
  const auto& lab = labels();
  const QuestionButtons layout =
      painter() ? painter()->layOut(text, caption, lab.yes, lab.no) : QuestionButtons{};
  SDL_Texture* behind = copyPicture();
  auto& q = Harness::openQuestion();
  q = {true, std::string(text), Answer::Yes};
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
    // Unseen, the question is not drawn: its draws would only pile up unshown.
    if (!skipDrawing()) drawQuestion(behind, q.selected);
    present();
    const int64_t spent = micros() - frameStart;
    if (spent < FrameMicros) sleepMs(int((FrameMicros - spent) / MicrosPerMilli));
    frameStart = micros();
  }
  restoreDrawSettings(game);
  // The game goes on from the picture it left.
  if (behind) {
    drawPictureCopy(behind);
    destroyTexture(behind);
  }
  q.open = false;
  forgetPresses(pressedKeys, padBits);
  return *answer;
}

// The question itself, asked in the window or answered by the script.
Answer askInWindow(const char* text, const char* caption) {
  const std::string message = text ? text : "";
  const std::string title = caption ? caption : "";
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

}  // namespace

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform {

void setAnswerLabels(const char* yes, const char* no) {
  auto& l = Sdl::labels();
  l.yes = yes && *yes ? yes : "Yes";
  l.no = no && *no ? no : "No";
}

void setQuestionPainter(QuestionPainter* painter) {
  Sdl::painter() = painter;
}

Answer askYesNo(const char* text, const char* caption) {
  return Harness::recordedAnswer([&] { return Sdl::askInWindow(text, caption); });
}

}  // namespace Ostrel::Platform
