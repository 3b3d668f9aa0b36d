// Reading a saved picture back as pixels, for checks that compare screenshots.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/backend.h"

namespace Ostrel::Platform::Sdl {

std::vector<uint32_t> readPictureFile(const std::string& path, int& w, int& h) {
  std::vector<uint32_t> pixels;
  w = h = 0;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return pixels;
  if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0)) {
    w = rgb->w;
    h = rgb->h;
    pixels.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
      for (int x = 0; x < w; ++x)
        pixels[std::size_t(y) * w + x] =
            uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
    }
    SDL_FreeSurface(rgb);
  }
  SDL_FreeSurface(loaded);
  return pixels;
}

}  // namespace Ostrel::Platform::Sdl
