// Reading a saved picture back as pixels, for checks that compare screenshots, and a picture
// file's size from its header alone.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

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

bool pictureFileSize(const char* path, int& w, int& h) {
  // A PNG file opens with its signature and then its header chunk, which holds the size.
  constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr int HeaderEnd = 24;
  unsigned char head[HeaderEnd];
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  const bool read = std::fread(head, 1, HeaderEnd, f) == HeaderEnd;
  std::fclose(f);
  if (!read || std::memcmp(head, Signature, sizeof Signature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return false;
  const auto big = [&](int at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
           head[at + 3];
  };
  const uint32_t width = big(16), height = big(20);
  // PNG allows sizes up to 2^31 - 1; a picture of the game is far smaller.
  constexpr uint32_t Largest = 16384;
  if (width == 0 || height == 0 || width > Largest || height > Largest) return false;
  w = int(width);
  h = int(height);
  return true;
}

}  // namespace Ostrel::Platform::Sdl
