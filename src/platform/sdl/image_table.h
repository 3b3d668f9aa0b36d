// The image handles of draw.cpp as other files of the SDL backend reach them: the pictures the
// game makes itself (cache.cpp) join the same table as the loaded ones.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace Ostrel::Platform::Sdl {

// The columns from the first to the last pixel of a row that is not fully transparent (first >
// last: none).
struct RowExtent {
  int first = INT_MAX, last = -1;
};
using RowExtents = std::vector<RowExtent>;

// Adds a whole texture as a new image handle, which then owns it; `rows` says where its pixels
// show, when that is known.
int addWholeImage(SDL_Texture* texture, std::shared_ptr<const RowExtents> rows = nullptr);

// Where the pixels of an image stretched to w x h can show (every pixel the filter may reach), or
// null when that is not known.
std::shared_ptr<const RowExtents> scaledExtents(int source, int w, int h);

// A picture made at its first draw, not when the game asks for it: `part` of `source` stretched to
// w x h, its opacity multiplied by alpha / 255.
struct ScaleOrder {
  std::shared_ptr<SDL_Texture> source;
  SDL_Rect part{};
  int w = 0, h = 0;
  Uint8 alpha = 255;
  // A source still loading in the background is taken by its handle at the first draw, so that an
  // update asking for the picture does not wait for the file.
  int sourceHandle = -1;
};
// Whether a handle's file is still loading in the background.
bool imageLoading(int handle);
// Adds such a picture as a new image handle.
int addScaledImage(ScaleOrder order, std::shared_ptr<const RowExtents> rows);
// Makes the picture a ScaleOrder describes, or null (cache.cpp).
SDL_Texture* makeScaledTexture(const ScaleOrder& order);

// A picture file being decoded on the loader thread (loader.cpp).
struct Decoding {
  std::string path;
  bool queued = false;  // for the loader thread; otherwise decoded when first taken
  bool done = false;
  SDL_Surface* surface = nullptr;  // null once taken, or when the file cannot be decoded
  ~Decoding();
};
// The size of a picture file from its header; false when it is not a picture the game can load.
bool pictureFileSize(const char* path, int& w, int& h);
// Queues a file for the loader thread.
std::shared_ptr<Decoding> decodeLater(const std::string& path);
// The decoded picture (the caller frees it), waiting for it if need be; null when the file cannot
// be decoded.
SDL_Surface* takeDecoded(Decoding& job);
// Ends the loader thread after the picture it is decoding; what is queued is decoded on demand.
void stopLoader();

// The texture of a whole image made by makeImage, which draws can go into; null for any other.
SDL_Texture* drawingTarget(int handle);
// The blend mode of a layer whose colours are already multiplied by its alpha.
SDL_BlendMode premultipliedBlend();
// A layer's picture with its colours divided by their alpha again, in a texture of the backend's
// own that the next call reuses; null when it cannot be read.
SDL_Texture* straightCopy(SDL_Renderer* r, SDL_Texture* layer);
void releaseLayers();

// The texture behind a handle (made now if it was still to be made) and the part of it the handle
// shows; null for a bad handle. A soft layer's places are drawn into it first, unless `asIs`.
std::shared_ptr<SDL_Texture> imageTexture(int handle, SDL_Rect* rect, bool asIs = false);

}  // namespace Ostrel::Platform::Sdl
