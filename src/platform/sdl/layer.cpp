// Soft layers drawn by the backend's own loops: the pictures drawn into a layer between its clear
// and its draw are kept as places, and blended and composited into the window only where a frame
// shows them, with no read-back and no temporary picture of SDL's.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/layer.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

constexpr Uint32 Opaque = 255;
// A layer stretched over the screen at twice its size is one this backend composites itself.
constexpr int Stretch = 2;
// A layer is composited in bands of this many of its rows, each only as wide as its pictures.
constexpr int BandRows = 16;

struct Layer {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool active = false;  // drawn into by places since its clear
  std::vector<LayerPlace> places;
};

std::vector<Layer>& layers() {
  static std::vector<Layer> all;
  return all;
}

Layer* layerOf(SDL_Texture* texture) {
  for (Layer& l : layers())
    if (l.texture == texture && l.active) return &l;
  return nullptr;
}

// 0..255 * 0..255 / 255, rounded.
inline Uint32 times(Uint32 c, Uint32 a) {
  const Uint32 x = c * a + 128;
  return (x + (x >> 8)) >> 8;
}

// A premultiplied picture row over a premultiplied layer row: d = s + d * (1 - s.alpha).
void blendRow(Uint32* d, const Uint32* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // Where the picture is clear the layer stays as it is: most of a cloud's corners.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(src, zero)) == 0xFFFF) continue;
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i lo = _mm_unpacklo_epi8(src, zero), hi = _mm_unpackhi_epi8(src, zero);
    // Each pixel's alpha in its four 16-bit lanes, taken from 255.
    const __m128i loInv = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF));
    const __m128i hiInv = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF));
    lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), loInv), half);
    hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), hiInv), half);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(_mm_packus_epi16(lo, hi), src));
  }
#endif
  for (; i < n; ++i) {
    const Uint32 p = s[i];
    if (p == 0) continue;
    const Uint32 inv = Opaque - (p >> 24), q = d[i];
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8)
      out |= std::min<Uint32>(Opaque, ((p >> shift) & 255) + times((q >> shift) & 255, inv)) << shift;
    d[i] = out;
  }
}

// The layer's pixels in rows y0..y1 and columns x0..x1 (inclusive), blended from its places.
void blendPlaces(const LayerPlace* places, int count, int x0, int y0, int x1, int y1,
                 std::vector<Uint32>& out) {
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  out.assign(std::size_t(w) * std::size_t(h), 0);
  for (int i = 0; i < count; ++i) {
    const LayerPlace& p = places[i];
    const int left = std::max(x0, p.x), right = std::min(x1, p.x + p.w - 1);
    const int top = std::max(y0, p.y), bottom = std::min(y1, p.y + p.h - 1);
    for (int y = top; y <= bottom; ++y)
      blendRow(out.data() + std::size_t(y - y0) * std::size_t(w) + std::size_t(left - x0),
               p.pixels->data() + std::size_t(y - p.y) * std::size_t(p.w) + std::size_t(left - p.x),
               right - left + 1);
  }
}

uint64_t mix(uint64_t hash, uint64_t value) {
  return (hash ^ value) * 0x100000001B3ull;
}

// The window's pixels, when the loops here can write them.
SDL_Surface* windowPixels() {
  SDL_Surface* surface = drawingIntoWindow() ? SDL_GetWindowSurface(window()) : nullptr;
  if (!surface || SDL_MUSTLOCK(surface)) return nullptr;
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? surface : nullptr;
}

}  // namespace

bool softLayerPossible(SDL_Texture* texture) {
  int w = 0, h = 0;
  if (!texture || !windowPixels() || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return false;
  return w * Stretch == ScreenWidth && h * Stretch == ScreenHeight;
}

void beginSoftLayer(SDL_Texture* texture) {
  Layer* found = nullptr;
  for (Layer& l : layers())
    if (l.texture == texture) found = &l;
  if (!found) found = &layers().emplace_back();
  found->texture = texture;
  SDL_QueryTexture(texture, nullptr, nullptr, &found->w, &found->h);
  found->active = true;
  found->places.clear();
}

bool softLayer(SDL_Texture* texture) {
  return layerOf(texture) != nullptr;
}

void placeInLayer(SDL_Texture* texture, LayerPlace place) {
  if (Layer* l = layerOf(texture)) l->places.push_back(std::move(place));
}

void settleLayer(SDL_Texture* texture) {
  Layer* l = layerOf(texture);
  if (!l) return;
  l->active = false;
  SDL_Renderer* r = renderer();
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, texture) != 0) return;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  for (const LayerPlace& p : l->places) {
    SDL_Texture* t = p.texture.get();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, Uint8(Opaque));
    SDL_SetTextureColorMod(t, Uint8(Opaque), Uint8(Opaque), Uint8(Opaque));
    const SDL_Rect dst{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(r, t, &p.source, &dst);
  }
  l->places.clear();
  SDL_SetRenderTarget(r, previous);
}

void dropSoftLayer(SDL_Texture* texture) {
  if (Layer* l = layerOf(texture)) {
    l->active = false;
    l->places.clear();
  }
}

void forgetLayers() {
  layers().clear();
}

std::shared_ptr<const std::vector<Uint32>> premultipliedPixels(SDL_Texture* texture, const SDL_Rect& part) {
  SDL_Renderer* r = renderer();
  int access = 0;
  if (!r || !texture || SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) != 0 ||
      access != SDL_TEXTUREACCESS_TARGET)
    return nullptr;
  auto pixels = std::make_shared<std::vector<Uint32>>(std::size_t(part.w) * std::size_t(part.h));
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  const bool read = SDL_SetRenderTarget(r, texture) == 0 &&
                    SDL_RenderReadPixels(r, &part, SDL_PIXELFORMAT_ARGB8888, pixels->data(),
                                         part.w * int(sizeof(Uint32))) == 0;
  SDL_SetRenderTarget(r, previous);
  if (!read) return nullptr;
  for (Uint32& p : *pixels) {
    const Uint32 a = p >> 24;
    p = a == 0
            ? 0
            : (a << 24) | times((p >> 16) & 255, a) << 16 | times((p >> 8) & 255, a) << 8 | times(p & 255, a);
  }
  return pixels;
}

std::vector<LayerBand> layerBands(SDL_Texture* texture) {
  std::vector<LayerBand> bands;
  Layer* l = layerOf(texture);
  if (!l) return bands;
  for (int top = 0; top < l->h; top += BandRows) {
    const int bottom = std::min(l->h, top + BandRows) - 1;
    int left = l->w, right = -1;
    uint64_t content = 0xCBF29CE484222325ull;
    for (const LayerPlace& p : l->places) {
      // A band's pixels read the layer's rows one beyond it.
      if (p.y > bottom + 1 || p.y + p.h - 1 < top - 1) continue;
      left = std::min(left, p.x);
      right = std::max(right, p.x + p.w - 1);
      content =
          mix(mix(mix(content, reinterpret_cast<uintptr_t>(p.pixels.get())), uint64_t(p.x)), uint64_t(p.y));
    }
    left = std::max(left, 0);
    right = std::min(right, l->w - 1);
    if (left > right) continue;
    // The band's own screen rows (each composited once), as wide as a layer pixel reaches: from one
    // before its doubled place to two after it.
    bands.push_back(
        {{left * Stretch - 1, top * Stretch, (right - left + 1) * Stretch + 2, (bottom - top + 1) * Stretch},
         content});
  }
  return bands;
}

const std::vector<LayerPlace>& layerPlaces(SDL_Texture* texture) {
  static const std::vector<LayerPlace> none;
  Layer* l = layerOf(texture);
  return l ? l->places : none;
}

void compositeLayer(const LayerPlace* places, int count, int layerW, int layerH, const SDL_Rect& area) {
  SDL_Surface* surface = windowPixels();
  if (!surface || count <= 0 || area.w <= 0 || area.h <= 0) return;
  // Screen pixel x samples the layer at x / 2 - 1/4: three quarters of its own layer pixel and a
  // quarter of the neighbour on its side.
  const auto lower = [](int v) { return (v >> 1) - 1; };
  const auto upper = [](int v) { return (v >> 1) + 1; };
  const int lx0 = std::max(0, lower(area.x)), lx1 = std::min(layerW - 1, upper(area.x + area.w - 1));
  const int ly0 = std::max(0, lower(area.y)), ly1 = std::min(layerH - 1, upper(area.y + area.h - 1));
  if (lx0 > lx1 || ly0 > ly1) return;
  static std::vector<Uint32> blended;
  blendPlaces(places, count, lx0, ly0, lx1, ly1, blended);
  const int bw = lx1 - lx0 + 1;
  const auto at = [&](int lx, int ly) {
    lx = std::clamp(lx, lx0, lx1);
    ly = std::clamp(ly, ly0, ly1);
    return blended[std::size_t(ly - ly0) * std::size_t(bw) + std::size_t(lx - lx0)];
  };
  static std::vector<uint16_t> column;  // the rows weighed, per layer column and channel
  column.assign(std::size_t(bw) * 4, 0);
  for (int y = area.y; y < area.y + area.h; ++y) {
    const int near = y >> 1, far = (y & 1) ? near + 1 : near - 1;
    bool any = false;
    for (int lx = lx0; lx <= lx1; ++lx) {
      const Uint32 a = at(lx, near), b = at(lx, far);
      any = any || a != 0 || b != 0;
      for (int c = 0; c < 4; ++c)
        column[std::size_t(lx - lx0) * 4 + std::size_t(c)] =
            uint16_t(3 * ((a >> (8 * c)) & 255) + ((b >> (8 * c)) & 255));
    }
    if (!any) continue;
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + std::size_t(y) * surface->pitch);
    for (int x = area.x; x < area.x + area.w; ++x) {
      const int near = std::clamp(x >> 1, lx0, lx1),
                far = std::clamp((x & 1) ? (x >> 1) + 1 : (x >> 1) - 1, lx0, lx1);
      const uint16_t* n = &column[std::size_t(near - lx0) * 4];
      const uint16_t* f = &column[std::size_t(far - lx0) * 4];
      const Uint32 alpha = (3u * n[3] + f[3] + 8) >> 4;
      if (alpha == 0) continue;
      const Uint32 inv = Opaque - alpha, d = row[x];
      Uint32 out = d & 0xFF000000u;
      for (int c = 0; c < 3; ++c) {
        const Uint32 up = (3u * n[c] + f[c] + 8) >> 4;
        out |= std::min<Uint32>(Opaque, up + times((d >> (8 * c)) & 255, inv)) << (8 * c);
      }
      row[x] = out;
    }
  }
}

}  // namespace Ostrel::Platform::Sdl
