// Pictures the game makes itself: blank images to draw into, the draw target, and scaled copies
// made once. A scaled or blended copy costs the software renderer a temporary picture per draw;
// a ready-made copy of the right size is a plain blit.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/sdl/image_table.h"
#include "platform/sdl/layer.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

constexpr Uint8 Opaque = 255;

struct Target {
  bool onImage = false;
  // What the renderer drew into before the first switch to an image: the window, or the picture
  // of a scripted run.
  SDL_Texture* screen = nullptr;
};

Target& target() {
  static Target t;
  return t;
}

// A layer's pixels read back and divided by their alpha, for a renderer that cannot blend colours
// already multiplied by it.
struct Straight {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  std::vector<Uint32> pixels;
};

Straight& straight() {
  static Straight s;
  return s;
}

// A texture that can be drawn into.
SDL_Texture* makeTargetTexture(SDL_Renderer* r, int w, int h) {
  return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
}

// Copies a part of a texture over the whole of a target as it is (its alpha times `alpha`), with no
// blending; afterwards the renderer draws where it drew before. False when the target cannot be
// drawn into.
bool copyInto(SDL_Renderer* r, SDL_Texture* to, SDL_Texture* from, const SDL_Rect& part, Uint8 alpha) {
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, to) != 0) return false;
  contentChanges(to);
  // Every draw sets the texture's modes again, so changing them here leaves nothing behind.
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(from, alpha);
  SDL_SetTextureColorMod(from, Opaque, Opaque, Opaque);
  SDL_RenderCopy(r, from, &part, nullptr);
  SDL_SetRenderTarget(r, previous);
  return true;
}

}  // namespace

SDL_BlendMode premultipliedBlend() {
  static const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  return mode;
}

SDL_Texture* drawingTarget(int handle) {
  SDL_Rect rect;
  SDL_Texture* texture = imageTexture(handle, &rect, true).get();
  int access = 0, w = 0, h = 0;
  // Only a whole image made by makeImage can take draws.
  if (!texture || SDL_QueryTexture(texture, nullptr, &access, &w, &h) != 0 ||
      access != SDL_TEXTUREACCESS_TARGET || rect.x != 0 || rect.y != 0 || rect.w != w || rect.h != h)
    return nullptr;
  return texture;
}

SDL_Texture* straightCopy(SDL_Renderer* r, SDL_Texture* layer) {
  auto& s = straight();
  int w = 0, h = 0;
  SDL_QueryTexture(layer, nullptr, nullptr, &w, &h);
  if (!s.texture || s.w != w || s.h != h) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    s.w = s.texture ? w : 0;
    s.h = s.texture ? h : 0;
    if (!s.texture) return nullptr;
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    s.pixels.assign(std::size_t(w) * std::size_t(h), 0);
  }
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  const int pitch = w * int(sizeof(Uint32));
  const bool read = SDL_SetRenderTarget(r, layer) == 0 &&
                    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s.pixels.data(), pitch) == 0;
  SDL_SetRenderTarget(r, previous);
  if (!read) return nullptr;
  // 255 / alpha in 16.16 fixed point, so that each pixel costs multiplications only.
  static const auto inverse = [] {
    std::array<Uint32, 256> table{};
    for (Uint32 a = 1; a < 256; ++a) table[a] = (255u << 16) / a;
    return table;
  }();
  for (Uint32& p : s.pixels) {
    const Uint32 a = p >> 24;
    if (a == 0 || a == 255) continue;
    const Uint32 k = inverse[a];
    const auto channel = [&](int shift) {
      return std::min<Uint32>(255, (((p >> shift) & 255) * k + 0x8000) >> 16);
    };
    p = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
  }
  SDL_UpdateTexture(s.texture, nullptr, s.pixels.data(), pitch);
  contentChanges(s.texture);
  return s.texture;
}

bool drawingOnImage() {
  return target().onImage;
}

void releaseLayers() {
  forgetLayers();
  auto& s = straight();
  if (s.texture) SDL_DestroyTexture(s.texture);
  s = Straight{};
}

SDL_Texture* makeScaledTexture(const ScaleOrder& order) {
  SDL_Renderer* r = renderer();
  if (!r || !order.source) return nullptr;
  SDL_Texture* from = order.source.get();
  SDL_Rect part = order.part;
  // The software renderer stretches without a temporary picture only when nothing is faded on
  // the way, so the fading goes into a copy at the source's size first.
  SDL_Texture* faded = nullptr;
  if (order.alpha != Opaque) {
    faded = makeTargetTexture(r, part.w, part.h);
    if (!faded || !copyInto(r, faded, from, part, order.alpha)) {
      if (faded) SDL_DestroyTexture(faded);
      return nullptr;
    }
    from = faded;
    part = {0, 0, part.w, part.h};
  }
  SDL_Texture* texture = makeTargetTexture(r, order.w, order.h);
  const bool made = texture && copyInto(r, texture, from, part, Opaque);
  if (faded) SDL_DestroyTexture(faded);
  if (!made) {
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform {

int makeImage(int w, int h) {
  SDL_Renderer* r = Sdl::renderer();
  if (!r || w <= 0 || h <= 0) return -1;
  SDL_Texture* texture = Sdl::makeTargetTexture(r, w, h);
  if (!texture) return -1;
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, texture) != 0) {
    SDL_DestroyTexture(texture);
    return -1;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, previous);
  return Sdl::addWholeImage(texture);
}

void setDrawTarget(int handle) {
  SDL_Renderer* r = Sdl::renderer();
  if (!r) return;
  auto& t = Sdl::target();
  if (handle < 0) {
    if (t.onImage) SDL_SetRenderTarget(r, t.screen);
    t.onImage = false;
    return;
  }
  SDL_Texture* texture = Sdl::drawingTarget(handle);
  if (!texture) return;
  SDL_Texture* screen = t.onImage ? t.screen : SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, texture) != 0) return;
  Sdl::contentChanges(texture);
  t.screen = screen;
  t.onImage = true;
}

void clearImage(int handle) {
  SDL_Renderer* r = Sdl::renderer();
  SDL_Texture* texture = Sdl::drawingTarget(handle);
  if (!r || !texture || Sdl::skipDrawing()) return;
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (Sdl::softLayerPossible(texture)) {
    // Soft pictures drawn into it go by the backend's own loops (layer.cpp), not into the texture.
    Sdl::beginSoftLayer(texture);
    return;
  }
  Sdl::dropSoftLayer(texture);
  if (SDL_SetRenderTarget(r, texture) != 0) return;
  Sdl::contentChanges(texture);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, previous);
}

void drawLayer(int handle) {
  SDL_Renderer* r = Sdl::renderer();
  SDL_Texture* texture = Sdl::drawingTarget(handle);
  if (!r || !texture || Sdl::skipDrawing()) return;
  const SDL_Rect screen{0, 0, ScreenWidth, ScreenHeight};
  if (Sdl::softLayer(texture)) {
    if (Sdl::recordingFrames() && !Sdl::drawingOnImage()) {
      Sdl::recordLayer(texture);
      return;
    }
    Sdl::settleLayer(texture);
  }
  SDL_SetTextureAlphaMod(texture, Sdl::Opaque);
  SDL_SetTextureColorMod(texture, Sdl::Opaque, Sdl::Opaque, Sdl::Opaque);
  if (SDL_SetTextureBlendMode(texture, Sdl::premultipliedBlend()) == 0) {
    Sdl::renderCopy(r, texture, nullptr, &screen);
    return;
  }
  // A renderer without that blend mode (the software one) gets the layer back with its colours
  // divided by their alpha, and blends that the usual way.
  SDL_Texture* straight = Sdl::straightCopy(r, texture);
  if (straight) Sdl::renderCopy(r, straight, nullptr, &screen);
}

int scaledImage(int source, int w, int h, int alpha) {
  if (Sdl::imageLoading(source)) {
    if (!Sdl::renderer() || w <= 0 || h <= 0) return -1;
    const Uint8 fade = Uint8(std::clamp(alpha, 0, int(Sdl::Opaque)));
    return Sdl::addScaledImage({nullptr, {}, w, h, fade, source}, nullptr);
  }
  SDL_Rect part;
  std::shared_ptr<SDL_Texture> from = Sdl::imageTexture(source, &part);
  if (!Sdl::renderer() || !from || w <= 0 || h <= 0) return -1;
  const Uint8 fade = Uint8(std::clamp(alpha, 0, int(Sdl::Opaque)));
  // Made at its first draw: a picture asked for in an update costs that update nothing, and one
  // that is never shown (a run that takes no screenshots) costs nothing at all.
  return Sdl::addScaledImage({std::move(from), part, w, h, fade}, Sdl::scaledExtents(source, w, h));
}

}  // namespace Ostrel::Platform
