// The ALSA library's error messages: with no sound card it prints several lines of its own before
// SDL gives up, so its handler is replaced by one that says nothing.
#include <dlfcn.h>

#include "platform/sdl/backend.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

// The library's handler type, declared here so that building needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void sayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietSoundLibrary() {
  static bool done = false;
  if (done) return;
  done = true;
  // SDL opens the same library by this name later; the handle stays open so the handler set here
  // is still the library's when SDL uses it.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // no ALSA on this machine: nothing to quieten
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(sayNothing);
}

}  // namespace Ostrel::Platform::Sdl
