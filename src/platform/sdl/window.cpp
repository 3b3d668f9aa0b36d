// The window and its renderer: opening, full screen, clearing and presenting the logical picture,
// window messages, and saving the picture for scripted runs.
#include <SDL_image.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/harness/frame.h"
#include "platform/harness/script.h"
#include "platform/harness/timing.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/image_table.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

// The smallest window still worth playing in: a quarter of the picture each way.
constexpr int MinimumWindowDivisor = 4;

struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Every frame is drawn into this picture at the logical size and then scaled once into the
  // window, letterboxed, so that no draw of the frame is a scaled copy, screenshots do not depend
  // on the window's size, and the last frame is still there when a question is drawn over it. The
  // software renderer in a window of exactly the logical size draws into the window instead.
  SDL_Texture* picture = nullptr;
  bool software = false;  // SDL's software renderer: the window's pixels stay from frame to frame
  bool windowed = true;
  bool mouseVisible = true;
  std::string title;  // in UTF-8
  SDL_Color clear{0, 0, 0, SDL_ALPHA_OPAQUE};
  bool closing = false;
  bool vsync = false;          // presents wait for the display's refresh
  std::string rendererChoice;  // why the renderer is not SDL's first choice, if it is not
  bool skipDrawing = false;
};

Screen& screen() {
  static Screen s;
  return s;
}

// A window manager puts its frame around a window only after the window is shown (and puts it
// back on leaving full screen), and the game may be busy loading meanwhile: for some frames after
// the frame is known, the window is fitted again whenever it does not lie inside the usable area.
// Counted in window messages read, not in time, so a slow start does not outlast it.
constexpr int FitFramesOnceFramed = 60;
// A window manager that puts no frame at all: stop waiting for one after this many.
constexpr int FitFramesAtMost = 600;

struct Fitting {
  int framesLeft = 0;  // of waiting for the frame, then of keeping the window fitted
  bool framed = false;
};

Fitting& fitting() {
  static Fitting f;
  return f;
}

// Fits the picture's aspect into the desktop's usable area (never larger than the picture).
void fitWindow(SDL_Window* window) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  WindowFrame frame;
  SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right);
  const WindowArea place =
      fitWindowInto({usable.x, usable.y, usable.w, usable.h}, frame, ScreenWidth, ScreenHeight);
  if (place.w <= 0 || place.h <= 0) return;
  SDL_SetWindowSize(window, place.w, place.h);
  SDL_SetWindowPosition(window, place.x, place.y);
}

void fitAgainWhileFramed() {
  fitting() = {FitFramesAtMost, false};
}

// Whether the window with its frame lies inside the usable area of its display.
bool windowInsideUsable(SDL_Window* window) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0) return true;
  WindowFrame frame;
  SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  return x - frame.left >= usable.x && y - frame.top >= usable.y &&
         x + w + frame.right <= usable.x + usable.w && y + h + frame.bottom <= usable.y + usable.h;
}

void keepWindowFitted() {
  auto& f = fitting();
  SDL_Window* window = screen().window;
  if (f.framesLeft <= 0 || !window) return;
  --f.framesLeft;
  const Uint32 flags = SDL_GetWindowFlags(window);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) return;
  WindowFrame frame;
  SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right);
  if (!f.framed && (frame.top | frame.left | frame.bottom | frame.right) != 0) {
    f.framed = true;
    f.framesLeft = FitFramesOnceFramed;
  }
  if (!windowInsideUsable(window)) fitWindow(window);
}

// The desktop's icon of the game, as the game folder keeps it for the window.
constexpr const char* WindowIconFile = "data/icon.png";

bool& iconShown() {
  static bool shown = false;
  return shown;
}

void showWindowIcon(SDL_Window* window) {
  SDL_Surface* icon = IMG_Load(WindowIconFile);
  iconShown() = icon != nullptr;
  if (!icon) return;  // the window manager's own icon then
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

void applyTitle() {
  auto& s = screen();
  if (s.window) SDL_SetWindowTitle(s.window, s.title.c_str());
}

void toggleFullScreen() {
  auto& s = screen();
  if (!s.window) return;
  const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  s.windowed = full;
  if (full) fitAgainWhileFramed();
}

// How long the window waits for the OpenGL probe's answer before it takes SDL's choice.
constexpr int ProbeWaitMs = 3000;

// What the OpenGL probe answers: Mesa's software rasterisers (OpenGL there is the processor drawing
// through one more layer, and SDL's own software renderer draws the same picture for a fraction of
// the work), a GPU, or no OpenGL at all.
constexpr char ProbeSoftware = 's', ProbeGpu = 'g', ProbeNone = '-';

struct GpuProbe {
  pid_t pid = -1;
  int answer = -1;  // the pipe the answer comes through
};

GpuProbe& gpuProbe() {
  static GpuProbe p;
  return p;
}

// Asks OpenGL for its renderer's name in a child process, on a tiny hidden window of its own, while
// this one opens its window: the OpenGL driver (and on a machine without a GPU, Mesa's rasteriser
// with its compiler) is never loaded here, so a player without a GPU never pays for its memory.
// Called before SDL is started, so the child starts its own.
void startGpuProbe() {
  auto& p = gpuProbe();
  const char* asked = std::getenv("OSTREL_RENDERER");
  const char* sdlChoice = std::getenv("SDL_RENDER_DRIVER");
  if (scriptedRun() || headlessVideo() || (asked && *asked && strcasecmp(asked, "auto") != 0) ||
      (sdlChoice && *sdlChoice) || SDL_WasInit(SDL_INIT_VIDEO))
    return;
  int fds[2];
  if (pipe(fds) != 0) return;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    char answer = ProbeNone;
    SDL_GLContext context = nullptr;
    SDL_Window* w = SDL_Init(SDL_INIT_VIDEO) == 0
                        ? SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)
                        : nullptr;
    if (w) context = SDL_GL_CreateContext(w);
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GlRendererName = 0x1F01;  // GL_RENDERER
    const auto getString =
        context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GlRendererName)) : nullptr;
    if (name)
      answer = strcasestr(name, "llvmpipe") || strcasestr(name, "softpipe") || strcasestr(name, "swrast")
                   ? ProbeSoftware
                   : ProbeGpu;
    [[maybe_unused]] const auto written = write(fds[1], &answer, 1);
    // Nothing of the parent's is the child's to close or flush.
    _exit(0);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  p = {pid, fds[0]};
}

// The probe's answer (ProbeNone when there is none), once.
char gpuProbeAnswer() {
  auto& p = gpuProbe();
  char answer = ProbeNone;
  if (p.pid < 0) return answer;
  pollfd wait{p.answer, POLLIN, 0};
  if (poll(&wait, 1, ProbeWaitMs) == 1 && read(p.answer, &answer, 1) != 1) answer = ProbeNone;
  close(p.answer);
  if (answer == ProbeNone) kill(p.pid, SIGKILL);
  waitpid(p.pid, nullptr, 0);
  p = {};
  return answer;
}

// The software renderer's picture goes to the window as it is (shared memory on X11), not through
// an OpenGL texture; SDL_FRAMEBUFFER_ACCELERATION set by the user still wins.
SDL_Renderer* softwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

SDL_Renderer* makeRenderer(SDL_Window* window) {
  auto& s = screen();
  if (scriptedRun())
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  const char* asked = std::getenv("OSTREL_RENDERER");
  if (asked && *asked && strcasecmp(asked, "auto") != 0) {
    s.rendererChoice = "asked for";
    if (strcasecmp(asked, "software") == 0) return softwareRenderer(window);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, asked);
  }
  if (gpuProbeAnswer() == ProbeSoftware) {
    s.rendererChoice = "no GPU: OpenGL was rasterised in software";
    if (SDL_Renderer* r = softwareRenderer(window)) return r;
  }
  // Vsync lets the start-up calibration find a 60 Hz display and leave the pacing to it.
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!r) return SDL_CreateRenderer(window, -1, 0);
  return r;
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

// Makes the picture the draw target again (made first if need be). Without a picture (a renderer
// that cannot draw into textures) frames go straight to the window.
bool attachPicture() {
  auto& s = screen();
  bool fresh = false;
  if (!s.picture) {
    fresh = true;
    s.picture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ScreenWidth,
                                  ScreenHeight);
    if (!s.picture) return false;
    SDL_SetTextureBlendMode(s.picture, SDL_BLENDMODE_NONE);
  }
  // The window keeps its letterbox while the picture is the target: SDL sets it aside and gives
  // it back when the window is the target again.
  SDL_RenderSetLogicalSize(s.renderer, ScreenWidth, ScreenHeight);
  if (SDL_SetRenderTarget(s.renderer, s.picture) != 0) return false;
  if (fresh) {
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(s.renderer);
  }
  return true;
}

// The window without a picture of its own: the renderer letterboxes straight into it.
void drawIntoWindow() {
  auto& s = screen();
  if (s.picture) SDL_DestroyTexture(s.picture);
  s.picture = nullptr;
  SDL_SetRenderTarget(s.renderer, nullptr);
  SDL_RenderSetLogicalSize(s.renderer, ScreenWidth, ScreenHeight);
}

// OSTREL_DRAW=whole draws and shows every frame whole, to compare with drawing only what changed.
bool wholeFramesAsked() {
  const char* draw = std::getenv("OSTREL_DRAW");
  return draw && strcasecmp(draw, "whole") == 0;
}

// Whether frames need the picture: everywhere but the software renderer in a window whose drawable
// is exactly the logical size, which draws straight into the window's own pixels, unscaled.
bool pictureNeeded() {
  auto& s = screen();
  if (scriptedRun() || !s.software) return true;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(s.renderer, &w, &h);
  return w != ScreenWidth || h != ScreenHeight;
}

// Chooses where the next frame is drawn, and whether its draws are kept so that only what changes
// is drawn again: the software renderer keeps its pixels, in the picture or in the window. False
// when a scripted run cannot have its picture.
bool arrangeTarget() {
  auto& s = screen();
  const bool hadPicture = s.picture != nullptr;
  const bool needed = pictureNeeded();
  if (needed) {
    if (!attachPicture()) drawIntoWindow();
  } else if (hadPicture || !recordingFrames()) {
    drawIntoWindow();
  }
  const bool keep = s.software && !s.skipDrawing && !wholeFramesAsked() && (s.picture || !needed);
  if (keep != recordingFrames() || hadPicture != (s.picture != nullptr)) recordFrames(keep);
  return s.picture || !scriptedRun();
}

}  // namespace

SDL_Window* window() {
  return screen().window;
}
bool windowHasIcon() {
  return screen().window && iconShown();
}
SDL_Renderer* renderer() {
  return screen().renderer;
}
// The renderer as the frame timing's summary names it.
std::string rendererName() {
  auto& s = screen();
  SDL_RendererInfo info{};
  if (!s.renderer || SDL_GetRendererInfo(s.renderer, &info) != 0 || !info.name) return "no renderer";
  return s.rendererChoice.empty() ? std::string(info.name) : std::string(info.name) + "; " + s.rendererChoice;
}

float outputScale() {
  auto& s = screen();
  if (!s.renderer || scriptedRun()) return 1.0f;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(s.renderer, &sx, &sy);
  const float scale = std::min(sx, sy);
  return scale > 0 ? scale : 1.0f;
}

bool drawingIntoWindow() {
  auto& s = screen();
  return s.renderer && !s.picture && recordingFrames();
}

bool headlessVideo() {
  const char* driver =
      SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return driver && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0);
}

bool skipDrawing() {
  return screen().skipDrawing;
}

// OSTREL_DRAW=all draws every frame of a run that takes no pictures, to time or debug the drawing.
bool drawingWanted() {
  if (!scriptedRun() || Harness::scriptTakesPictures() || Harness::timingOn() || !headlessVideo())
    return true;
  const char* draw = std::getenv("OSTREL_DRAW");
  return draw && (strcasecmp(draw, "all") == 0 || strcasecmp(draw, "whole") == 0);
}

bool savePicture(const std::string& path) {
  auto& s = screen();
  if (!s.renderer || !s.picture || !scriptedRun()) {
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

bool windowMessages(const std::function<void(const SDL_Event&)>& also) {
  auto& s = screen();
  SDL_Event event;
  while (s.renderer && SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        s.closing = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) s.closing = true;
        // The window's pixels were lost or must be shown again.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
          showWholeFrame();
        break;
      case SDL_KEYDOWN:
        if (scriptedRun() || event.key.repeat) break;
        if (event.key.keysym.scancode == SDL_SCANCODE_F11 ||
            (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT)))
          toggleFullScreen();
        break;
      default:
        break;
    }
    inputEvent(event);
    if (also) also(event);
  }
  keepWindowFitted();
  if (closeAsked()) s.closing = true;
  if (!Harness::nextFrameBegins()) s.closing = true;
  return !s.closing;
}

SDL_Texture* copyPicture() {
  auto& s = screen();
  if (!s.picture && s.renderer && recordingFrames()) {
    // Drawn straight into the window at the logical size: the window's pixels are the picture.
    std::vector<Uint32> pixels(std::size_t(ScreenWidth) * ScreenHeight);
    const SDL_Rect whole{0, 0, ScreenWidth, ScreenHeight};
    if (SDL_RenderReadPixels(s.renderer, &whole, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             ScreenWidth * int(sizeof(Uint32))) != 0)
      return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          ScreenWidth, ScreenHeight);
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_UpdateTexture(copy, nullptr, pixels.data(), ScreenWidth * int(sizeof(Uint32)));
    return copy;
  }
  if (!s.picture) return nullptr;
  // The part of the picture the logical picture covers, in the picture's own pixels.
  SDL_Rect viewport;
  float sx = 1, sy = 1;
  SDL_RenderGetViewport(s.renderer, &viewport);
  SDL_RenderGetScale(s.renderer, &sx, &sy);
  const SDL_Rect area{int(std::lround(viewport.x * sx)), int(std::lround(viewport.y * sy)),
                      int(std::lround(viewport.w * sx)), int(std::lround(viewport.h * sy))};
  if (area.w <= 0 || area.h <= 0) return nullptr;
  SDL_Texture* copy =
      SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
  if (!copy) return nullptr;
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(s.picture, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(s.picture, SDL_ALPHA_OPAQUE);
  SDL_SetTextureColorMod(s.picture, 255, 255, 255);
  const bool ok = SDL_SetRenderTarget(s.renderer, copy) == 0 &&
                  SDL_RenderCopy(s.renderer, s.picture, &area, nullptr) == 0;
  attachPicture();
  if (!ok) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  return copy;
}

void drawPictureCopy(SDL_Texture* copy) {
  auto& s = screen();
  if (!s.renderer || !copy) return;
  const SDL_Rect whole{0, 0, ScreenWidth, ScreenHeight};
  renderCopy(s.renderer, copy, nullptr, &whole);
}

SDL_FPoint windowToPicture(int x, int y) {
  auto& s = screen();
  if (!s.window || !s.renderer) return {float(x), float(y)};
  if (!s.picture) {
    // The renderer letterboxes into the window itself and has already mapped the point.
    return {float(x), float(y)};
  }
  int winW = 0, winH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(s.window, &winW, &winH);
  SDL_GetRendererOutputSize(s.renderer, &outW, &outH);
  if (winW <= 0 || winH <= 0 || outW <= 0 || outH <= 0) return {float(x), float(y)};
  // Window coordinates to the window's pixels (they differ on a HiDPI screen), then out of the
  // letterbox the picture is scaled into.
  const float scale = std::min(float(outW) / ScreenWidth, float(outH) / ScreenHeight);
  const float left = (float(outW) - ScreenWidth * scale) / 2, top = (float(outH) - ScreenHeight * scale) / 2;
  const float px = float(x) * float(outW) / float(winW), py = float(y) * float(outH) / float(winH);
  return {(px - left) / scale, (py - top) / scale};
}

WindowArea fitWindowInto(const WindowArea& usable, const WindowFrame& frame, int pictureW, int pictureH) {
  const int roomW = usable.w - frame.left - frame.right, roomH = usable.h - frame.top - frame.bottom;
  if (pictureW <= 0 || pictureH <= 0 || roomW <= 0 || roomH <= 0) return {};
  int w = pictureW, h = pictureH;
  // In whole numbers, rounded down, so that the frame never pokes a pixel out of the area.
  if (roomW < pictureW || roomH < pictureH) {
    if (int64_t(roomW) * pictureH <= int64_t(roomH) * pictureW) {
      w = roomW;
      h = int(int64_t(roomW) * pictureH / pictureW);
    } else {
      h = roomH;
      w = int(int64_t(roomH) * pictureW / pictureH);
    }
  }
  if (w <= 0 || h <= 0) return {};
  const int outerW = w + frame.left + frame.right, outerH = h + frame.top + frame.bottom;
  return {usable.x + (usable.w - outerW) / 2 + frame.left, usable.y + (usable.h - outerH) / 2 + frame.top, w,
          h};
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
  Sdl::startGpuProbe();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Cannot start SDL: %s\n", SDL_GetError());
    return -1;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    std::fprintf(stderr, "No PNG support: %s\n", IMG_GetError());

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (!s.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth,
                              ScreenHeight, flags);
  if (!s.window) {
    std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
    SDL_Quit();
    return -1;
  }
  Sdl::showWindowIcon(s.window);
  SDL_SetWindowMinimumSize(s.window, ScreenWidth / Sdl::MinimumWindowDivisor,
                           ScreenHeight / Sdl::MinimumWindowDivisor);
  Sdl::fitWindow(s.window);
  SDL_ShowWindow(s.window);
  // The frame's size is known only once the window is shown, and on some desktops later still.
  if (s.windowed) {
    Sdl::fitWindow(s.window);
    Sdl::fitAgainWhileFramed();
  }

  s.renderer = Sdl::makeRenderer(s.window);
  if (!s.renderer) {
    std::fprintf(stderr, "Cannot draw in the window: %s\n", SDL_GetError());
    Sdl::destroyWindow();
    SDL_Quit();
    return -1;
  }
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(s.renderer, &info) == 0;
  s.vsync = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  s.software = known && info.name && std::strcmp(info.name, "software") == 0;
  s.skipDrawing = !Sdl::drawingWanted();
  if (!Sdl::arrangeTarget()) {
    std::fprintf(stderr, "Cannot make the picture: %s\n", SDL_GetError());
    Sdl::destroyWindow();
    SDL_Quit();
    return -1;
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
  Harness::finishTiming(Sdl::rendererName());
  if (!s.renderer) return;
  Sdl::recordFrames(false);
  Sdl::stopLoader();
  Sdl::releaseLayers();
  Sdl::releaseImages();
  Sdl::closeAudio();
  Sdl::closeJoypads();
  Sdl::destroyWindow();
  IMG_Quit();
  SDL_Quit();
}

int processMessages() {
  return Sdl::windowMessages(nullptr) ? 0 : -1;
}

bool endRequested() {
  return screen().closing || Sdl::closeAsked();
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
  if (!s.renderer || s.skipDrawing) return;
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
  // The bars around a letterboxed picture stay black; only the picture takes the clear colour. A
  // kept frame has no bars: its picture is the logical size.
  if (!Sdl::recordingFrames() || Sdl::drawingOnImage()) {
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(s.renderer);
  }
  SDL_SetRenderDrawColor(s.renderer, s.clear.r, s.clear.g, s.clear.b, SDL_ALPHA_OPAQUE);
  Sdl::renderFillRect(s.renderer, nullptr);
}

void present() {
  auto& s = screen();
  const bool timed = Harness::timingOn() && s.renderer;
  // The draws kept for this frame are drawn where they changed the picture.
  const std::vector<SDL_Rect>& changed = Sdl::drawChanges();
  // Draws may wait in the renderer's queue: a timed frame runs them before its clock is read.
  if (timed) SDL_RenderFlush(s.renderer);
  Harness::frameFinished({Sdl::savePicture, Sdl::audioFrameShown});
  if (Sdl::watchSkipsFrame()) {
    Sdl::showWholeFrame();
    return;
  }
  if (!s.renderer) return;
  const Harness::WatchMark mark = Sdl::drawWatchMark();
  if (s.picture && Sdl::headlessVideo()) {
    // Without a display no one sees the window: the picture is the frame, and copying it into a
    // window of another size would cost a scaled copy of the whole picture every frame.
    if (!s.skipDrawing) SDL_RenderFlush(s.renderer);
    if (timed) Harness::frameDrawn();
    Harness::framePresented();
    Sdl::watchEndHold(mark);
    return;
  }
  if (s.picture) {
    SDL_SetRenderTarget(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(s.renderer);
    SDL_SetTextureAlphaMod(s.picture, SDL_ALPHA_OPAQUE);
    SDL_SetTextureColorMod(s.picture, 255, 255, 255);
    // The one scaled copy of the frame, into the window's letterbox.
    SDL_RenderCopy(s.renderer, s.picture, nullptr, nullptr);
  }
  // A present that waits for the display's refresh is left out of the frame's drawing time.
  if (timed && s.vsync) {
    SDL_RenderFlush(s.renderer);
    Harness::frameDrawn();
  }
  if (s.picture || !Sdl::recordingFrames())
    SDL_RenderPresent(s.renderer);
  else if (!changed.empty())
    // The window's own pixels hold the frame: only the rectangles that changed go to the display.
    SDL_UpdateWindowSurfaceRects(s.window, changed.data(), int(changed.size()));
  Sdl::arrangeTarget();
  if (timed && !s.vsync) Harness::frameDrawn();
  Harness::framePresented();
  Sdl::watchHold();
  Sdl::watchEndHold(mark);
}

// ---- The display the player chose ----

void setFullScreen(bool full) {
  setWindowed(!full);
}

int largestWindowScale() {
  auto& s = screen();
  if (!s.window) return 0;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(s.window)), &usable) != 0) return 0;
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(s.window, &top, &left, &bottom, &right);
  return std::max(
      0, std::min((usable.w - left - right) / ScreenWidth, (usable.h - top - bottom) / ScreenHeight));
}

void setWindowScale(int scale) {
  auto& s = screen();
  if (!s.window || !s.windowed) return;
  if (scale <= 0 || scale > largestWindowScale()) {
    Sdl::fitWindow(s.window);
    return;
  }
  SDL_SetWindowSize(s.window, ScreenWidth * scale, ScreenHeight * scale);
  SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace Ostrel::Platform
