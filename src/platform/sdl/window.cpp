// The window and its renderer: opening, full screen, clearing and presenting the logical picture,
// window messages, and saving the picture for scripted runs.
#include <SDL_image.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/sdl/backend.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

// The smallest window still worth playing in: a quarter of the picture each way.
constexpr int MinimumWindowDivisor = 4;

struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Scripted runs draw into this picture, so that screenshots are the logical picture whatever
  // the window's size, and rasterising does not depend on the machine's graphics driver.
  SDL_Texture* picture = nullptr;
  bool windowed = true;
  bool mouseVisible = true;
  std::string title;  // in the game's code page
  SDL_Color clear{0, 0, 0, SDL_ALPHA_OPAQUE};
  bool closing = false;
};

Screen& screen() {
  static Screen s;
  return s;
}

// Fits the picture's aspect into the desktop's usable area (never larger than the picture).
void fitWindow(SDL_Window* window) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  const double room = std::min(
      {1.0, double(usable.w - left - right) / ScreenWidth, double(usable.h - top - bottom) / ScreenHeight});
  if (room <= 0) return;
  const int w = int(std::lround(ScreenWidth * room)), h = int(std::lround(ScreenHeight * room));
  SDL_SetWindowSize(window, w, h);
  SDL_SetWindowPosition(window, usable.x + (usable.w - w) / 2,
                        usable.y + (usable.h - h - top - bottom) / 2 + top);
}

void applyTitle() {
  auto& s = screen();
  if (s.window) SDL_SetWindowTitle(s.window, cp932ToUtf8(s.title).c_str());
}

void toggleFullScreen() {
  auto& s = screen();
  if (!s.window) return;
  const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  s.windowed = full;
}

SDL_Renderer* makeRenderer(SDL_Window* window) {
  if (scriptedRun())
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  // Vsync lets the start-up calibration find a 60 Hz display and leave the pacing to it.
  if (auto* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
    return r;
  if (auto* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC)) return r;
  return SDL_CreateRenderer(window, -1, 0);
}

void destroyWindow() {
  auto& s = screen();
  if (s.picture) SDL_DestroyTexture(s.picture);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s.picture = nullptr;
  s.renderer = nullptr;
  s.window = nullptr;
}

}  // namespace

SDL_Window* window() {
  return screen().window;
}
SDL_Renderer* renderer() {
  return screen().renderer;
}

float outputScale() {
  auto& s = screen();
  if (!s.renderer || s.picture) return 1.0f;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(s.renderer, &sx, &sy);
  const float scale = std::min(sx, sy);
  return scale > 0 ? scale : 1.0f;
}

bool headlessVideo() {
  const char* driver =
      SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return driver && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0);
}

bool savePicture(const std::string& path) {
  auto& s = screen();
  if (!s.renderer || !s.picture) {
    std::fprintf(stderr, "No picture to save as %s: the window is not open\n", path.c_str());
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 24, SDL_PIXELFORMAT_RGB24);
  bool ok = shot &&
            SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
  if (ok) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  if (!ok) std::fprintf(stderr, "Cannot save the screenshot %s: %s\n", path.c_str(), SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform {

using Sdl::screen;

void setWindowTitle(const char* text) {
  screen().title = text ? text : "";
  Sdl::applyTitle();
}

void setWindowed(bool windowed) {
  auto& s = screen();
  s.windowed = windowed;
  if (s.window) SDL_SetWindowFullscreen(s.window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int initialise() {
  auto& s = screen();
  if (s.renderer) return 0;
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Scaled pictures (the window's own scaling, zooms) look smoother filtered than blocky.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_APP_NAME, "Ostrel");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Cannot start SDL: %s\n", SDL_GetError());
    return -1;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    std::fprintf(stderr, "No PNG support: %s\n", IMG_GetError());

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (!s.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow(Sdl::cp932ToUtf8(s.title).c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, Sdl::ScreenWidth, Sdl::ScreenHeight, flags);
  if (!s.window) {
    std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
    SDL_Quit();
    return -1;
  }
  SDL_SetWindowMinimumSize(s.window, Sdl::ScreenWidth / Sdl::MinimumWindowDivisor,
                           Sdl::ScreenHeight / Sdl::MinimumWindowDivisor);
  Sdl::fitWindow(s.window);
  SDL_ShowWindow(s.window);
  // The frame's size is known only once the window is shown.
  if (s.windowed) Sdl::fitWindow(s.window);

  s.renderer = Sdl::makeRenderer(s.window);
  if (!s.renderer) {
    std::fprintf(stderr, "Cannot draw in the window: %s\n", SDL_GetError());
    Sdl::destroyWindow();
    SDL_Quit();
    return -1;
  }
  SDL_RenderSetLogicalSize(s.renderer, Sdl::ScreenWidth, Sdl::ScreenHeight);
  if (scriptedRun()) {
    s.picture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  Sdl::ScreenWidth, Sdl::ScreenHeight);
    if (!s.picture || SDL_SetRenderTarget(s.renderer, s.picture) != 0) {
      std::fprintf(stderr, "Cannot make the picture: %s\n", SDL_GetError());
      Sdl::destroyWindow();
      SDL_Quit();
      return -1;
    }
    SDL_SetTextureBlendMode(s.picture, SDL_BLENDMODE_NONE);
  }
  SDL_ShowCursor(s.mouseVisible ? SDL_ENABLE : SDL_DISABLE);
  s.closing = false;
  Sdl::openJoypads();
  Sdl::quietSoundLibrary();
  Sdl::openAudio();
  clearScreen();
  return 0;
}

void shutdown() {
  auto& s = screen();
  // Text can be measured before the window exists, so fonts are closed either way.
  Sdl::releaseText();
  if (!s.renderer) return;
  Sdl::releaseImages();
  Sdl::closeAudio();
  Sdl::closeJoypads();
  Sdl::destroyWindow();
  IMG_Quit();
  SDL_Quit();
}

int processMessages() {
  auto& s = screen();
  SDL_Event event;
  while (s.renderer && SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        s.closing = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) s.closing = true;
        break;
      case SDL_KEYDOWN:
        if (scriptedRun() || event.key.repeat) break;
        if (event.key.keysym.scancode == SDL_SCANCODE_F11 ||
            (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT)))
          Sdl::toggleFullScreen();
        break;
      default:
        break;
    }
    Sdl::inputEvent(event);
  }
  Sdl::scriptFrameEnd();
  if (Sdl::scriptQuitReached()) s.closing = true;
  return s.closing ? -1 : 0;
}

void setMouseVisible(bool visible) {
  auto& s = screen();
  s.mouseVisible = visible;
  if (s.renderer) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void setClearColour(int r, int g, int b) {
  screen().clear = {Uint8(std::clamp(r, 0, 255)), Uint8(std::clamp(g, 0, 255)), Uint8(std::clamp(b, 0, 255)),
                    SDL_ALPHA_OPAQUE};
}

void clearScreen() {
  auto& s = screen();
  if (!s.renderer) return;
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
  if (!s.picture) {
    // The bars around a letterboxed picture stay black; only the picture takes the clear colour.
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(s.renderer);
    SDL_SetRenderDrawColor(s.renderer, s.clear.r, s.clear.g, s.clear.b, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(s.renderer, nullptr);
    return;
  }
  SDL_SetRenderDrawColor(s.renderer, s.clear.r, s.clear.g, s.clear.b, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(s.renderer);
}

void present() {
  auto& s = screen();
  Sdl::scriptBeforePresent();
  if (s.renderer) {
    if (s.picture) {
      SDL_SetRenderTarget(s.renderer, nullptr);
      SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
      SDL_RenderClear(s.renderer);
      SDL_RenderCopy(s.renderer, s.picture, nullptr, nullptr);
      SDL_RenderPresent(s.renderer);
      SDL_SetRenderTarget(s.renderer, s.picture);
    } else {
      SDL_RenderPresent(s.renderer);
    }
  }
}

}  // namespace Ostrel::Platform
