// The floor of a frame: the least a full-screen SDL game can cost a second, one full-screen copy
// and one translucent box a frame at 60 frames a second. scripts/bench.sh times the game against it.
// Usage: floor [software|RENDERER] [target]   ("target": draw through a render target first)
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int Width = 1366, Height = 768;
constexpr Uint64 FrameNanos = 1000000000 / 60;

// A sky-like picture, so that the copy moves real pixels rather than a single colour.
SDL_Texture* makePicture(SDL_Renderer* renderer) {
  std::vector<Uint32> pixels(std::size_t(Width) * Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      pixels[std::size_t(y) * Width + std::size_t(x)] =
          0xFF000000u | Uint32(y * 255 / Height) << 16 | Uint32(x * 255 / Width) << 8 | 0xC0u;
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, Width, Height);
  if (t) SDL_UpdateTexture(t, nullptr, pixels.data(), Width * 4);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const char* driver = argc > 1 ? argv[1] : "software";
  const bool throughTarget = argc > 2 && std::strcmp(argv[2], "target") == 0;
  if (std::strcmp(driver, "software") == 0) {
    // Presented as the game presents its software picture: straight to the window (XShm on X11).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  } else {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!renderer) return 1;
  SDL_Texture* picture = makePicture(renderer);
  SDL_Texture* target = throughTarget ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                          SDL_TEXTUREACCESS_TARGET, Width, Height)
                                      : nullptr;
  Uint64 next = SDL_GetPerformanceCounter();
  const Uint64 frame = SDL_GetPerformanceFrequency() * FrameNanos / 1000000000;
  for (int n = 0;; ++n) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) return 0;
    if (target) SDL_SetRenderTarget(renderer, target);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    const SDL_Rect box{100 + n % 600, 200, 200, 150};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 128);
    SDL_RenderFillRect(renderer, &box);
    if (target) {
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderCopy(renderer, target, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    next += frame;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (next > now)
      SDL_Delay(Uint32((next - now) * 1000 / SDL_GetPerformanceFrequency()));
    else
      next = now;
  }
}
