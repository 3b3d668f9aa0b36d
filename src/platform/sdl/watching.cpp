// A recorded game as a player watches it: the player's own keys, read from the keyboard itself
// (the game hears only the recording), pause it, end it and fast-forward it.
#include <SDL_mixer.h>

#include "platform/harness/recording.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

constexpr Uint32 PausePollMs = 15;

void followPlayerKeys() {
  if (!window()) return;
  SDL_PumpEvents();
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  Harness::watcherKeys(keys[SDL_SCANCODE_ESCAPE],
                       keys[SDL_SCANCODE_RETURN] && !(SDL_GetModState() & KMOD_ALT));
}

}  // namespace

bool watchSkipsFrame() {
  if (!Harness::watchingPlayback()) return false;
  followPlayerKeys();
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  return Harness::fastForwardSkips(keys[SDL_SCANCODE_RIGHT]);
}

void watchHold() {
  if (!Harness::playbackPaused()) return;
  // The sound holds its breath with the picture.
  Mix_Pause(-1);
  Mix_PauseMusic();
  while (Harness::playbackPaused()) {
    SDL_Delay(PausePollMs);
    if (SDL_QuitRequested()) Harness::stopWatching();
    followPlayerKeys();
  }
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

}  // namespace Ostrel::Platform::Sdl
