// Soft layers the backend blends and composites with its own loops (layer.cpp): what draw.cpp,
// cache.cpp and the frame's list share of them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Ostrel::Platform::Sdl {

// A picture drawn into a soft layer at its own size: its premultiplied pixels at (x, y), and its
// texture for the day the layer goes back to SDL's drawing.
struct LayerPlace {
  std::shared_ptr<const std::vector<Uint32>> pixels;
  int x = 0, y = 0, w = 0, h = 0;
  std::shared_ptr<SDL_Texture> texture;
  SDL_Rect source{};
};

// A band of a layer as the screen sees it: where it may change pixels, and what is in it.
struct LayerBand {
  SDL_Rect bounds;
  uint64_t content;
};

// Whether an image's texture can be a soft layer: the software renderer drawing into the window,
// and a layer stretched over the screen at twice its size.
bool softLayerPossible(SDL_Texture* texture);
// The layer is cleared: the pictures drawn into it from now on are kept as places.
void beginSoftLayer(SDL_Texture* texture);
bool softLayer(SDL_Texture* texture);
void placeInLayer(SDL_Texture* texture, LayerPlace place);
// The layer's places drawn into its texture by SDL, for a draw the backend's loops do not do; the
// layer stays with SDL until its next clear.
void settleLayer(SDL_Texture* texture);
// The layer is cleared and goes back to SDL's drawing.
void dropSoftLayer(SDL_Texture* texture);
void forgetLayers();
// A part of a texture that can be drawn into, read back once with its colours multiplied by their
// alpha; null for any other texture.
std::shared_ptr<const std::vector<Uint32>> premultipliedPixels(SDL_Texture* texture, const SDL_Rect& part);
// The layer's bands on the screen, and its places.
std::vector<LayerBand> layerBands(SDL_Texture* texture);
const std::vector<LayerPlace>& layerPlaces(SDL_Texture* texture);
// Composites places of a layer of that size, stretched twice, into the window within `area`.
void compositeLayer(const LayerPlace* places, int count, int layerW, int layerH, const SDL_Rect& area);

}  // namespace Ostrel::Platform::Sdl
