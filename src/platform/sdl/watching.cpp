// A recorded game as a player watches it: the player's own keys, read from the keyboard itself
// (the game hears only the recording), pause it, end it and fast-forward it; the marks over its
// picture, and the hold of its last frame.
#include <SDL_mixer.h>

#include <string>

#include "platform/harness/recording.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

constexpr Uint32 PausePollMs = 15;
// The marks stand small in the top right corner, above the score, in the game's edged lettering.
constexpr int MarkFontSize = 20;
constexpr int MarkMargin = 12;
// The last frame of a recording stays this long, or until a key, before the window closes.
constexpr Uint32 EndHoldMs = 2000;

WatchLabels& labels() {
  static WatchLabels l;
  return l;
}

void followPlayerKeys() {
  if (!window()) return;
  SDL_PumpEvents();
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  Harness::watcherKeys(keys[SDL_SCANCODE_ESCAPE],
                       keys[SDL_SCANCODE_RETURN] && !(SDL_GetModState() & KMOD_ALT));
}

std::string markText(Harness::WatchMark mark) {
  const auto& l = labels();
  switch (mark) {
    case Harness::WatchMark::Replay:
      return l.replay;
    case Harness::WatchMark::FastForward:
      return l.fast.empty() ? l.fast : l.fast + " x" + std::to_string(Harness::fastForwardSpeed());
    case Harness::WatchMark::Paused:
      return l.paused;
    case Harness::WatchMark::Ended:
      return l.ended;
    default:
      return {};
  }
}

// Whether an event is the player's sign to go on: a key, a button, a click, or the window closing.
bool goesOn(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      return !e.key.repeat;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_CLOSE;
    default:
      return false;
  }
}

}  // namespace

bool watchSkipsFrame() {
  if (!Harness::watchingPlayback()) return false;
  followPlayerKeys();
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  return Harness::fastForwardSkips(keys[SDL_SCANCODE_RIGHT]);
}

Harness::WatchMark drawWatchMark() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  const Harness::WatchMark mark = Harness::watchMark(window() && keys[SDL_SCANCODE_RIGHT]);
  const std::string text = markText(mark);
  if (text.empty() || !renderer()) return mark;
  const DrawSettings game = drawSettings();
  setBlendMode(Blend::None, 255);
  setFontType(FontEdged);
  setFontSize(MarkFontSize);
  drawText(ScreenWidth - textWidth(text) - MarkMargin, MarkMargin, text, rgb(255, 255, 255), rgb(0, 0, 0));
  restoreDrawSettings(game);
  return mark;
}

void watchHold() {
  if (!Harness::playbackPaused()) return;
  // The sound holds its breath with the picture.
  Mix_Pause(-1);
  Mix_PauseMusic();
  while (Harness::playbackPaused()) {
    SDL_Delay(PausePollMs);
    if (SDL_QuitRequested() || closeAsked()) Harness::stopWatching();
    followPlayerKeys();
  }
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

void watchEndHold(Harness::WatchMark shown) {
  if (shown != Harness::WatchMark::Ended) return;
  Harness::endMarked();
  const Uint32 until = SDL_GetTicks() + EndHoldMs;
  SDL_Event event;
  while (!SDL_TICKS_PASSED(SDL_GetTicks(), until) && !closeAsked()) {
    if (SDL_WaitEventTimeout(&event, int(PausePollMs)) && goesOn(event)) break;
  }
}

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform {

void setWatchLabels(const WatchLabels& given) {
  Sdl::labels() = given;
}

}  // namespace Ostrel::Platform
