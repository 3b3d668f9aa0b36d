// Images and shapes: image handles over shared textures, the blend mode and draw brightness that
// every later draw takes, boxes, lines and small discs.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/sdl/backend.h"
#include "platform/sdl/image_table.h"
#include "platform/sdl/layer.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

constexpr int Opaque = 255;
// A blended draw copies an image in bands of this many rows, each only as wide as its pixels that
// show: the same picture for less work (a cloud's corners are empty). Fewer rows per band would
// skip more but cost more calls.
constexpr int BandRows = 32;
// Columns and rows around a source pixel that a filtered stretch may reach.
constexpr int FilterReach = 2;

// A picture file loaded in the background: its size is known at once, its pixels when first drawn.
// Every sub-image of the file shares one.
struct Loading {
  std::shared_ptr<Decoding> job;
  int w = 0, h = 0;
  bool finished = false;
  std::shared_ptr<SDL_Texture> texture;  // null when the file could not be decoded
  std::shared_ptr<const RowExtents> rows;
};

struct Image {
  std::shared_ptr<SDL_Texture> texture;                // shared by every sub-image of one file
  SDL_Rect rect{};                                     // the part of the texture this handle shows
  std::shared_ptr<const RowExtents> rows;              // of the whole texture, when known
  std::shared_ptr<const std::vector<SDL_Rect>> bands;  // in the handle's own pixels, when known
  std::shared_ptr<const ScaleOrder> order;             // a picture not made yet: no texture
  std::shared_ptr<Loading> loading;                    // a file not decoded yet: no texture
  // Its pixels with their colours multiplied by their alpha, for soft layers; read at first need.
  std::shared_ptr<const std::vector<Uint32>> premultiplied;
  bool premultipliedRead = false;
};

struct Drawing {
  std::vector<Image> images;  // a released handle keeps its slot, empty, so it is never reused
  Blend blend = Blend::None;
  int blendParam = Opaque;
  Uint8 bright[3] = {Opaque, Opaque, Opaque};
  bool background = false;  // files load on the loader thread
};

Drawing& drawing() {
  static Drawing d;
  return d;
}

// A live handle, its picture made or not.
const Image* image(int handle) {
  auto& images = drawing().images;
  if (handle < 0 || handle >= int(images.size())) return nullptr;
  const Image& img = images[std::size_t(handle)];
  return img.texture || img.order || img.loading ? &img : nullptr;
}

// Where a surface's pixels are not fully transparent, row by row; null when it has no alpha.
std::shared_ptr<const RowExtents> extentsOf(const SDL_Surface* surface);
std::shared_ptr<const std::vector<SDL_Rect>> bandsOf(const RowExtents& rows, const SDL_Rect& part);

void finishLoading(Loading& l) {
  if (l.finished) return;
  l.finished = true;
  SDL_Surface* surface = takeDecoded(*l.job);
  l.job.reset();
  if (!surface) return;
  if (surface->w == l.w && surface->h == l.h && renderer()) {
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer(), surface)) {
      l.texture.reset(t, destroyTexture);
      l.rows = extentsOf(surface);
    }
  }
  SDL_FreeSurface(surface);
}

// A live handle with its picture, made now when it has not been made yet; null when it cannot be.
// A soft layer's picture is drawn into its texture first, unless `asIs`.
const Image* drawable(int handle, bool asIs = false) {
  const Image* img = image(handle);
  if (img && img->texture && !asIs && softLayer(img->texture.get())) settleLayer(img->texture.get());
  if (!img || img->texture) return img;
  Image& slot = drawing().images[std::size_t(handle)];
  if (slot.loading) {
    const std::shared_ptr<Loading> loading = std::move(slot.loading);
    finishLoading(*loading);
    if (!loading->texture) return nullptr;
    slot.texture = loading->texture;
    slot.rows = loading->rows;
    slot.bands = slot.rows ? bandsOf(*slot.rows, slot.rect) : nullptr;
    return &slot;
  }
  const std::shared_ptr<const ScaleOrder> order = std::move(slot.order);
  ScaleOrder ready = *order;
  if (order->sourceHandle >= 0) {
    // Taking the source makes no new handle, so `slot` stays where it is.
    ready.source = imageTexture(order->sourceHandle, &ready.part);
    slot.rows = scaledExtents(order->sourceHandle, ready.w, ready.h);
    slot.bands = slot.rows ? bandsOf(*slot.rows, slot.rect) : nullptr;
  }
  SDL_Texture* made = makeScaledTexture(ready);
  if (!made) return nullptr;
  slot.texture.reset(made, destroyTexture);
  return &slot;
}

// The bands of `part` of a texture with these row extents, in the part's own pixels.
std::shared_ptr<const std::vector<SDL_Rect>> bandsOf(const RowExtents& rows, const SDL_Rect& part) {
  auto bands = std::make_shared<std::vector<SDL_Rect>>();
  for (int top = 0; top < part.h; top += BandRows) {
    const int height = std::min(BandRows, part.h - top);
    int first = part.w, last = -1;
    for (int y = top; y < top + height; ++y) {
      const RowExtent& e = rows[std::size_t(part.y + y)];
      first = std::min(first, std::max(e.first, part.x) - part.x);
      last = std::max(last, std::min(e.last, part.x + part.w - 1) - part.x);
    }
    if (first <= last) bands->push_back({first, top, last - first + 1, height});
  }
  return bands;
}

// Where a surface's pixels are not fully transparent, row by row; null when it has no alpha.
std::shared_ptr<const RowExtents> extentsOf(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (f->BytesPerPixel != 4 || f->Amask == 0 || SDL_MUSTLOCK(surface)) return nullptr;
  auto rows = std::make_shared<RowExtents>(std::size_t(surface->h));
  for (int y = 0; y < surface->h; ++y) {
    const auto* pixel =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    RowExtent& e = (*rows)[std::size_t(y)];
    for (int x = 0; x < surface->w; ++x) {
      if ((pixel[x] & f->Amask) == 0) continue;
      e.first = std::min(e.first, x);
      e.last = x;
    }
  }
  return rows;
}

int addImage(std::shared_ptr<SDL_Texture> texture, SDL_Rect rect, std::shared_ptr<const RowExtents> rows,
             std::shared_ptr<const ScaleOrder> order = nullptr, std::shared_ptr<Loading> loading = nullptr) {
  auto& images = drawing().images;
  auto bands = rows ? bandsOf(*rows, rect) : nullptr;
  images.push_back({std::move(texture), rect, std::move(rows), std::move(bands), std::move(order),
                    std::move(loading), nullptr, false});
  return int(images.size()) - 1;
}

// True when a logical pixel is one pixel of the target, so that bands of an image land exactly
// where the whole image would.
bool unscaledOutput(SDL_Renderer* r) {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(r, &sx, &sy);
  return sx == 1.0f && sy == 1.0f;
}

// Copies an image at its own size to (x, y); a blended copy leaves out what cannot show.
void copyAtSize(const Image& img, SDL_Texture* t, int x, int y, bool blended) {
  SDL_Renderer* r = renderer();
  if (blended && img.bands && unscaledOutput(r)) {
    for (const SDL_Rect& b : *img.bands) {
      const SDL_Rect src{img.rect.x + b.x, img.rect.y + b.y, b.w, b.h};
      const SDL_Rect dst{x + b.x, y + b.y, b.w, b.h};
      renderCopy(r, t, &src, &dst);
    }
    return;
  }
  const SDL_Rect dst{x, y, img.rect.w, img.rect.h};
  renderCopy(r, t, &img.rect, &dst);
}

// Whether a draw blends: an opaque draw copies the pixels as they are; blending or transparency
// need the alpha.
bool blends(bool transparent) {
  return drawing().blend == Blend::Alpha || transparent;
}

// A picture drawn at its own size, blended and unchanged, into a soft layer is kept as a place in
// it; false for any other draw, which takes the layer back to SDL's drawing.
bool placeInSoftLayer(int handle, int x, int y, bool transparent) {
  if (!drawingOnImage()) return false;
  SDL_Texture* target = SDL_GetRenderTarget(renderer());
  if (!target || !softLayer(target)) return false;
  const auto& d = drawing();
  Image& img = drawing().images[std::size_t(handle)];
  if (blends(transparent) && blendAlpha() == Opaque && d.bright[0] == Opaque && d.bright[1] == Opaque &&
      d.bright[2] == Opaque) {
    if (!img.premultipliedRead) {
      img.premultipliedRead = true;
      img.premultiplied = premultipliedPixels(img.texture.get(), img.rect);
    }
    if (img.premultiplied) {
      placeInLayer(target, {img.premultiplied, x, y, img.rect.w, img.rect.h, img.texture, img.rect});
      return true;
    }
  }
  settleLayer(target);
  return false;
}

// Readies an image's texture for one draw with the current blend mode and brightness.
SDL_Texture* prepare(const Image& img, bool transparent) {
  const auto& d = drawing();
  SDL_Texture* t = img.texture.get();
  const bool blended = blends(transparent);
  SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(t, blendAlpha());
  SDL_SetTextureColorMod(t, d.bright[0], d.bright[1], d.bright[2]);
  return t;
}

SDL_Renderer* shapes(Colour colour) {
  SDL_Renderer* r = renderer();
  if (!r || skipDrawing()) return nullptr;
  SDL_SetRenderDrawBlendMode(r, drawing().blend == Blend::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), blendAlpha());
  return r;
}

// Half the width of a disc's pixel row dy rows from its centre. A pixel belongs to the disc when
// its centre lies within radius + 1/4 or so, which gives small discs a round look: radius 0 is one
// pixel, 1 a plus sign, 2 a 5 x 5 disc with cut corners.
int discHalfWidth(int radius, int dy) {
  const int limit = 2 * radius * radius + radius;  // twice (r^2 + r/2), in whole numbers
  int dx = 0;
  while (2 * ((dx + 1) * (dx + 1) + dy * dy) <= limit) ++dx;
  return dx;
}

// Pixels of a line from (x1, y1) towards (x2, y2), the end point left out so that lines that meet
// do not draw their shared point twice.
const std::vector<SDL_Point>& linePoints(int x1, int y1, int x2, int y2) {
  // Kept from call to call, so that a frame of lines allocates nothing.
  static std::vector<SDL_Point> points;
  points.clear();
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  while (x1 != x2 || y1 != y2) {
    points.push_back({x1, y1});
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
  return points;
}

}  // namespace

DrawSettings drawSettings() {
  const auto& d = drawing();
  return {d.blend, d.blendParam, {d.bright[0], d.bright[1], d.bright[2]}, fontSize(), fontType()};
}

void restoreDrawSettings(const DrawSettings& settings) {
  setBlendMode(settings.blend, settings.blendParam);
  setDrawBrightness(settings.bright[0], settings.bright[1], settings.bright[2]);
  setFontSize(settings.fontSize);
  setFontType(settings.fontType);
}

Uint8 blendAlpha() {
  const auto& d = drawing();
  return d.blend == Blend::Alpha ? Uint8(d.blendParam) : Opaque;
}

void releaseImages() {
  drawing().images.clear();
}

int addWholeImage(SDL_Texture* texture, std::shared_ptr<const RowExtents> rows) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  if (rows && rows->size() != std::size_t(h)) rows = nullptr;
  return addImage(std::shared_ptr<SDL_Texture>(texture, destroyTexture), {0, 0, w, h}, std::move(rows));
}

std::shared_ptr<const RowExtents> scaledExtents(int source, int w, int h) {
  const Image* img = image(source);
  if (!img || !img->rows || w <= 0 || h <= 0) return nullptr;
  const SDL_Rect& part = img->rect;
  auto rows = std::make_shared<RowExtents>(std::size_t(h));
  // Each source row's pixels, with the reach of the filter around them, at the new size.
  for (int y = 0; y < part.h; ++y) {
    const RowExtent& e = (*img->rows)[std::size_t(part.y + y)];
    const int first = std::max(e.first, part.x) - part.x,
              last = std::min(e.last, part.x + part.w - 1) - part.x;
    if (first > last) continue;
    const int top = std::max(0, int(std::floor(double(y - FilterReach) * h / part.h)) - 1);
    const int bottom = std::min(h - 1, int(std::ceil(double(y + 1 + FilterReach) * h / part.h)));
    const int left = std::max(0, int(std::floor(double(first - FilterReach) * w / part.w)) - 1);
    const int right = std::min(w - 1, int(std::ceil(double(last + 1 + FilterReach) * w / part.w)));
    for (int row = top; row <= bottom; ++row) {
      RowExtent& to = (*rows)[std::size_t(row)];
      to.first = std::min(to.first, left);
      to.last = std::max(to.last, right);
    }
  }
  return rows;
}

bool imageLoading(int handle) {
  const Image* img = image(handle);
  return img && img->loading;
}

int addScaledImage(ScaleOrder order, std::shared_ptr<const RowExtents> rows) {
  const SDL_Rect rect{0, 0, order.w, order.h};
  if (rows && rows->size() != std::size_t(order.h)) rows = nullptr;
  return addImage(nullptr, rect, std::move(rows), std::make_shared<const ScaleOrder>(std::move(order)));
}

std::shared_ptr<SDL_Texture> imageTexture(int handle, SDL_Rect* rect, bool asIs) {
  const Image* img = drawable(handle, asIs);
  if (!img) return nullptr;
  if (rect) *rect = img->rect;
  return img->texture;
}

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform {

using Sdl::image;

void setBlendMode(Blend mode, int param) {
  auto& d = Sdl::drawing();
  d.blend = mode;
  d.blendParam = std::clamp(param, 0, Sdl::Opaque);
}

void setDrawBrightness(int r, int g, int b) {
  auto& d = Sdl::drawing();
  d.bright[0] = Uint8(std::clamp(r, 0, Sdl::Opaque));
  d.bright[1] = Uint8(std::clamp(g, 0, Sdl::Opaque));
  d.bright[2] = Uint8(std::clamp(b, 0, Sdl::Opaque));
}

int loadImage(const char* path) {
  SDL_Renderer* r = Sdl::renderer();
  if (!r || !path) return -1;
  if (Sdl::drawing().background) {
    int w = 0, h = 0;
    if (!Sdl::pictureFileSize(path, w, h)) return -1;
    auto loading = std::make_shared<Sdl::Loading>();
    loading->w = w;
    loading->h = h;
    if (Sdl::skipDrawing()) {
      // Decoded only if it is ever drawn, which in such a run it is not.
      loading->job = std::make_shared<Sdl::Decoding>();
      loading->job->path = path;
    } else {
      loading->job = Sdl::decodeLater(path);
    }
    return Sdl::addImage(nullptr, {0, 0, w, h}, nullptr, nullptr, std::move(loading));
  }
  SDL_Surface* surface = IMG_Load(path);
  if (!surface) return -1;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(r, surface);
  const SDL_Rect rect{0, 0, surface->w, surface->h};
  auto rows = texture ? Sdl::extentsOf(surface) : nullptr;
  SDL_FreeSurface(surface);
  if (!texture) return -1;
  return Sdl::addImage(std::shared_ptr<SDL_Texture>(texture, Sdl::destroyTexture), rect, std::move(rows));
}

int loadImageGrid(const char* path, int count, int xCount, int yCount, int w, int h, int* handles) {
  if (!handles || count <= 0) return -1;
  std::fill(handles, handles + count, -1);
  if (xCount <= 0 || yCount <= 0 || w <= 0 || h <= 0) return -1;
  const int sheet = loadImage(path);
  if (sheet < 0) return -1;
  for (int i = 0; i < count; ++i) handles[i] = subImage((i % xCount) * w, (i / xCount) * h, w, h, sheet);
  // The frames share the sheet's texture; the sheet's own handle is not needed.
  releaseImage(sheet);
  return 0;
}

int subImage(int x, int y, int w, int h, int source) {
  const Sdl::Image* src = image(source);
  if (src && src->order) src = Sdl::drawable(source);
  // A rectangle reaching outside its source would show another image's pixels, or none.
  if (!src || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > src->rect.w || y + h > src->rect.h) return -1;
  if (src->loading)
    return Sdl::addImage(nullptr, {src->rect.x + x, src->rect.y + y, w, h}, nullptr, nullptr, src->loading);
  return Sdl::addImage(src->texture, {src->rect.x + x, src->rect.y + y, w, h}, src->rows);
}

int imageSize(int handle, int* w, int* h) {
  const Sdl::Image* img = image(handle);
  if (w) *w = img ? img->rect.w : 0;
  if (h) *h = img ? img->rect.h : 0;
  return img ? 0 : -1;
}

void releaseImage(int handle) {
  if (!image(handle)) return;
  auto& slot = Sdl::drawing().images[std::size_t(handle)];
  slot.texture.reset();
  slot.order.reset();
  slot.loading.reset();
}

void loadImagesInBackground(bool background) {
  Sdl::drawing().background = background;
}

void drawImage(int x, int y, int handle, bool transparent) {
  if (Sdl::skipDrawing()) return;
  const Sdl::Image* img = Sdl::drawable(handle);
  if (!img) return;
  if (Sdl::placeInSoftLayer(handle, x, y, transparent)) return;
  Sdl::copyAtSize(*img, Sdl::prepare(*img, transparent), x, y, Sdl::blends(transparent));
}

void drawImageF(float x, float y, int handle, bool transparent) {
  if (Sdl::skipDrawing()) return;
  const Sdl::Image* img = Sdl::drawable(handle);
  if (!img) return;
  const SDL_FRect dst{x, y, float(img->rect.w), float(img->rect.h)};
  Sdl::renderCopyF(Sdl::renderer(), Sdl::prepare(*img, transparent), &img->rect, &dst);
}

void drawImageStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
  if (Sdl::skipDrawing()) return;
  const Sdl::Image* img = Sdl::drawable(handle);
  if (!img || x1 == x2 || y1 == y2) return;
  // A rectangle given right to left or bottom to top shows the image mirrored that way.
  int flip = SDL_FLIP_NONE;
  if (x2 < x1) {
    std::swap(x1, x2);
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (y2 < y1) {
    std::swap(y1, y2);
    flip |= SDL_FLIP_VERTICAL;
  }
  if (flip == SDL_FLIP_NONE && x2 - x1 == img->rect.w && y2 - y1 == img->rect.h) {
    Sdl::copyAtSize(*img, Sdl::prepare(*img, transparent), x1, y1, Sdl::blends(transparent));
    return;
  }
  const SDL_FRect dst{float(x1), float(y1), float(x2 - x1), float(y2 - y1)};
  Sdl::renderCopyExF(Sdl::renderer(), Sdl::prepare(*img, transparent), &img->rect, &dst, 0,
                     SDL_RendererFlip(flip));
}

void drawImageRotated(double cx, double cy, double scale, double angle, int handle, bool transparent,
                      bool mirrored) {
  if (Sdl::skipDrawing()) return;
  const Sdl::Image* img = Sdl::drawable(handle);
  if (!img) return;
  const double w = img->rect.w * scale, h = img->rect.h * scale;
  const SDL_FRect dst{float(cx - w / 2), float(cy - h / 2), float(w), float(h)};
  // SDL turns clockwise in degrees, like the game's angle in radians.
  Sdl::renderCopyExF(Sdl::renderer(), Sdl::prepare(*img, transparent), &img->rect, &dst,
                     angle * 180.0 / std::numbers::pi, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void drawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  SDL_Renderer* r = Sdl::shapes(colour);
  if (!r) return;
  const SDL_Rect rect{x1, y1, x2 - x1, y2 - y1};
  if (filled)
    Sdl::renderFillRect(r, &rect);
  else
    Sdl::renderDrawRect(r, &rect);
}

void drawLine(int x1, int y1, int x2, int y2, Colour colour, int thickness) {
  if (x1 == x2 && y1 == y2) return;
  SDL_Renderer* r = Sdl::shapes(colour);
  if (!r) return;
  if (thickness > 1) {
    // A thick line is a quad around its centre line.
    const double len = std::hypot(x2 - x1, y2 - y1);
    const float nx = float(-(y2 - y1) / len * thickness / 2), ny = float((x2 - x1) / len * thickness / 2);
    const SDL_Color c{Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), Sdl::blendAlpha()};
    const SDL_Vertex v[4] = {{{x1 + nx, y1 + ny}, c, {}},
                             {{x1 - nx, y1 - ny}, c, {}},
                             {{x2 - nx, y2 - ny}, c, {}},
                             {{x2 + nx, y2 + ny}, c, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    Sdl::renderGeometry(r, v, 4, indices, 6);
    return;
  }
  // Rows and columns (the sky is drawn as 768 of them each frame) go as one rectangle.
  if (y1 == y2) {
    const SDL_Rect rect{x1 < x2 ? x1 : x2 + 1, y1, std::abs(x2 - x1), 1};
    Sdl::renderFillRect(r, &rect);
  } else if (x1 == x2) {
    const SDL_Rect rect{x1, y1 < y2 ? y1 : y2 + 1, 1, std::abs(y2 - y1)};
    Sdl::renderFillRect(r, &rect);
  } else {
    const auto& points = Sdl::linePoints(x1, y1, x2, y2);
    Sdl::renderDrawPoints(r, points.data(), int(points.size()));
  }
}

void drawCircle(int x, int y, int radius, Colour colour, bool filled, int thickness) {
  if (radius < 0) return;
  SDL_Renderer* r = Sdl::shapes(colour);
  if (!r) return;
  const int inner = filled ? -1 : radius - std::max(1, thickness);
  // Kept from call to call: a sky full of stars is hundreds of discs a frame.
  static std::vector<SDL_Rect> spans;
  spans.clear();
  for (int dy = -radius; dy <= radius; ++dy) {
    const int outer = Sdl::discHalfWidth(radius, dy);
    if (inner < 0 || std::abs(dy) > inner) {
      spans.push_back({x - outer, y + dy, 2 * outer + 1, 1});
      continue;
    }
    // A ring: the row's two pieces outside the inner disc.
    const int hole = Sdl::discHalfWidth(inner, dy);
    if (outer > hole) {
      spans.push_back({x - outer, y + dy, outer - hole, 1});
      spans.push_back({x + hole + 1, y + dy, outer - hole, 1});
    }
  }
  Sdl::renderFillRects(r, spans.data(), int(spans.size()));
}

}  // namespace Ostrel::Platform
