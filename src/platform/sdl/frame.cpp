// The frame's draws onto the screen, kept as a list and compared with the last frame's: only where
// the two lists differ is drawn again and shown, so a frame costs what changed in it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/layer.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

enum class Op : uint8_t { Copy, CopyEx, Fill, Outline, Points, Geometry, Layer };

// One draw as SDL would run it, with the texture's modes or the draw colour of the moment.
struct Command {
  Op op = Op::Copy;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 colour[4] = {};  // a texture's colour and alpha modulation, or the draw colour
  bool hasSource = false;
  bool whole = false;  // cannot be clipped exactly: drawn again only where a redrawn area holds all of it
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Texture* texture = nullptr;
  uintptr_t serial = 0;  // the texture's content (see contentSerial), or a layer band's
  SDL_Rect source{};
  SDL_FRect dest{};
  double angle = 0;
  uint32_t first = 0, count = 0;            // rects, points, vertices or layer places of the list
  uint32_t firstIndex = 0, indexCount = 0;  // a geometry's indices
  SDL_Rect bounds{};                        // every pixel it may touch, on the screen
};

struct DrawList {
  std::vector<Command> commands;
  std::vector<SDL_Rect> rects;
  std::vector<SDL_FPoint> points;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<LayerPlace> places;
  void clear() {
    places.clear();
    commands.clear();
    rects.clear();
    points.clear();
    vertices.clear();
    indices.clear();
  }
};

// Merging two changed areas whose bounding box wastes no more than this many pixels costs less than
// drawing and showing them apart.
constexpr int MergeSlack = 48 * 48;
// More areas than this are merged into fewer, larger ones: each is a pass over the list.
constexpr std::size_t MostAreas = 24;
// Beyond this many changed draws, their bounding box is taken as the one changed area.
constexpr std::size_t ManyAreas = 8 * MostAreas;

struct Frame {
  bool on = false;
  bool whole = true;  // the next frame is drawn and shown whole
  DrawList now, last;
  std::vector<SDL_Texture*> graveyard;  // destroyed once the frame that drew them is drawn
  std::vector<SDL_Rect> areas;
  uintptr_t serials = 0;
};

Frame& frame() {
  static Frame f;
  return f;
}

const SDL_Rect Screen{0, 0, ScreenWidth, ScreenHeight};

uintptr_t contentSerial(SDL_Texture* texture) {
  auto serial = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
  if (serial == 0) {
    serial = ++frame().serials;
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(serial));
  }
  return serial;
}

// Whether a draw is kept for the end of the frame; a draw that goes into a soft layer's texture
// now takes the layer back from the backend's loops first.
bool recordingNow(SDL_Renderer* r) {
  if (frame().on && !drawingOnImage()) return true;
  if (SDL_Texture* target = SDL_GetRenderTarget(r); target && softLayer(target)) settleLayer(target);
  return false;
}

// The pixels of a float rectangle, with a pixel to spare for rounding, on the screen.
SDL_Rect around(float x1, float y1, float x2, float y2, int spare) {
  SDL_Rect r{int(std::floor(x1)) - spare, int(std::floor(y1)) - spare, 0, 0};
  r.w = int(std::ceil(x2)) + spare - r.x;
  r.h = int(std::ceil(y2)) + spare - r.y;
  SDL_Rect out{};
  if (!SDL_IntersectRect(&r, &Screen, &out)) return {};
  return out;
}

void push(Command c) {
  if (c.bounds.w <= 0 || c.bounds.h <= 0) return;
  frame().now.commands.push_back(c);
}

Command copyCommand(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst) {
  Command c;
  contentSerial(t);
  c.texture = t;
  c.serial = contentSerial(t);
  SDL_GetTextureBlendMode(t, &c.blend);
  SDL_GetTextureColorMod(t, &c.colour[0], &c.colour[1], &c.colour[2]);
  SDL_GetTextureAlphaMod(t, &c.colour[3]);
  c.hasSource = src != nullptr;
  if (src) c.source = *src;
  c.dest = dst;
  return c;
}

Command shapeCommand(SDL_Renderer* r, Op op) {
  Command c;
  c.op = op;
  SDL_GetRenderDrawBlendMode(r, &c.blend);
  SDL_GetRenderDrawColor(r, &c.colour[0], &c.colour[1], &c.colour[2], &c.colour[3]);
  return c;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool sameFRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameDraw(const Command& a, const DrawList& la, const Command& b, const DrawList& lb) {
  if (a.op != b.op || a.blend != b.blend || a.texture != b.texture || a.serial != b.serial ||
      a.hasSource != b.hasSource || a.flip != b.flip || a.angle != b.angle || a.count != b.count ||
      a.indexCount != b.indexCount || !sameRect(a.bounds, b.bounds) || !sameFRect(a.dest, b.dest) ||
      (a.hasSource && !sameRect(a.source, b.source)) || !std::equal(a.colour, a.colour + 4, b.colour))
    return false;
  switch (a.op) {
    case Op::Fill:
      return std::equal(la.rects.begin() + a.first, la.rects.begin() + a.first + a.count,
                        lb.rects.begin() + b.first, sameRect);
    case Op::Points:
      return std::equal(la.points.begin() + a.first, la.points.begin() + a.first + a.count,
                        lb.points.begin() + b.first,
                        [](const SDL_FPoint& p, const SDL_FPoint& q) { return p.x == q.x && p.y == q.y; });
    case Op::Geometry:
      return std::equal(la.vertices.begin() + a.first, la.vertices.begin() + a.first + a.count,
                        lb.vertices.begin() + b.first,
                        [](const SDL_Vertex& p, const SDL_Vertex& q) {
                          return p.position.x == q.position.x && p.position.y == q.position.y &&
                                 p.color.r == q.color.r && p.color.g == q.color.g && p.color.b == q.color.b &&
                                 p.color.a == q.color.a;
                        }) &&
             std::equal(la.indices.begin() + a.firstIndex, la.indices.begin() + a.firstIndex + a.indexCount,
                        lb.indices.begin() + b.firstIndex);
    default:
      return true;
  }
}

void run(SDL_Renderer* r, const Command& c, const DrawList& l, const SDL_Rect& area) {
  switch (c.op) {
    case Op::Layer: {
      SDL_Rect part{};
      if (!SDL_IntersectRect(&area, &c.bounds, &part)) return;
      // The window's pixels take SDL's draws before it first.
      SDL_RenderFlush(r);
      compositeLayer(l.places.data() + c.first, int(c.count), c.source.w, c.source.h, part);
      return;
    }
    case Op::Copy:
    case Op::CopyEx:
      SDL_SetTextureBlendMode(c.texture, c.blend);
      SDL_SetTextureColorMod(c.texture, c.colour[0], c.colour[1], c.colour[2]);
      SDL_SetTextureAlphaMod(c.texture, c.colour[3]);
      if (c.op == Op::Copy)
        SDL_RenderCopyF(r, c.texture, c.hasSource ? &c.source : nullptr, &c.dest);
      else
        SDL_RenderCopyExF(r, c.texture, c.hasSource ? &c.source : nullptr, &c.dest, c.angle, nullptr, c.flip);
      return;
    default:
      break;
  }
  SDL_SetRenderDrawBlendMode(r, c.blend);
  SDL_SetRenderDrawColor(r, c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
  switch (c.op) {
    case Op::Fill:
      SDL_RenderFillRects(r, l.rects.data() + c.first, int(c.count));
      break;
    case Op::Outline:
      SDL_RenderDrawRect(r, l.rects.data() + c.first);
      break;
    case Op::Points:
      SDL_RenderDrawPointsF(r, l.points.data() + c.first, int(c.count));
      break;
    case Op::Geometry:
      SDL_RenderGeometry(r, nullptr, l.vertices.data() + c.first, int(c.count),
                         l.indices.data() + c.firstIndex, int(c.indexCount));
      break;
    default:
      break;
  }
}

long long area(const SDL_Rect& r) {
  return (long long)r.w * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// Makes the areas apart from one another (a pixel drawn twice from the same list is the same, but a
// command clipped by one area and whole in another is not), merging those close enough to share.
void separate(std::vector<SDL_Rect>& areas) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
        const SDL_Rect u = unite(areas[i], areas[j]);
        if (SDL_HasIntersection(&areas[i], &areas[j]) ||
            area(u) <= area(areas[i]) + area(areas[j]) + MergeSlack) {
          areas[i] = u;
          areas.erase(areas.begin() + long(j));
          merged = true;
        }
      }
    if (!merged && areas.size() > MostAreas) {
      // The two whose union wastes least.
      std::size_t bi = 0, bj = 1;
      long long best = -1;
      for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
          const long long waste = area(unite(areas[i], areas[j])) - area(areas[i]) - area(areas[j]);
          if (best < 0 || waste < best) best = waste, bi = i, bj = j;
        }
      areas[bi] = unite(areas[bi], areas[bj]);
      areas.erase(areas.begin() + long(bj));
      merged = true;
    }
  }
}

// Where this frame differs from the last: the draws between the longest common beginning and end
// of the two lists, from both, or where the two are as long, the draws that differ in place. A
// pixel outside them is drawn by the same draws in the same order.
void changedAreas(const Frame& f, std::vector<SDL_Rect>& areas) {
  areas.clear();
  const auto& a = f.now.commands;
  const auto& b = f.last.commands;
  if (f.whole) {
    areas.push_back(Screen);
    return;
  }
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && sameDraw(a[head], f.now, b[head], f.last)) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         sameDraw(a[a.size() - 1 - tail], f.now, b[b.size() - 1 - tail], f.last))
    ++tail;
  if (a.size() == b.size()) {
    for (std::size_t i = head; i < a.size() - tail; ++i)
      if (!sameDraw(a[i], f.now, b[i], f.last)) {
        areas.push_back(a[i].bounds);
        areas.push_back(b[i].bounds);
      }
  } else {
    for (std::size_t i = head; i < a.size() - tail; ++i) areas.push_back(a[i].bounds);
    for (std::size_t i = head; i < b.size() - tail; ++i) areas.push_back(b[i].bounds);
  }
  if (areas.size() > ManyAreas) {
    // So many changes are a changed screen, or most of it: one area, found at once.
    SDL_Rect all = areas[0];
    for (const SDL_Rect& r : areas) all = unite(all, r);
    areas.assign(1, all);
  }
  separate(areas);
  // A draw that cannot be clipped exactly is drawn whole or not at all.
  for (bool grown = true; grown;) {
    grown = false;
    for (SDL_Rect& area : areas)
      for (const Command& c : a)
        if (c.whole && SDL_HasIntersection(&area, &c.bounds)) {
          const SDL_Rect u = unite(area, c.bounds);
          if (!sameRect(u, area)) {
            area = u;
            grown = true;
          }
        }
    if (grown) separate(areas);
  }
}

}  // namespace

void recordFrames(bool on) {
  auto& f = frame();
  // Draws not drawn yet are dropped with the textures they kept.
  for (SDL_Texture* t : f.graveyard) SDL_DestroyTexture(t);
  f.graveyard.clear();
  f.on = on;
  f.now.clear();
  f.last.clear();
  f.whole = true;
}

bool recordingFrames() {
  return frame().on;
}

void showWholeFrame() {
  frame().whole = true;
}

void contentChanges(SDL_Texture* texture) {
  if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++frame().serials));
}

void destroyTexture(SDL_Texture* texture) {
  if (!texture) return;
  auto& f = frame();
  if (f.on && !f.now.commands.empty())
    f.graveyard.push_back(texture);
  else
    SDL_DestroyTexture(texture);
}

const std::vector<SDL_Rect>& drawChanges() {
  auto& f = frame();
  SDL_Renderer* r = renderer();
  f.areas.clear();
  if (f.on && r) {
    changedAreas(f, f.areas);
    for (const SDL_Rect& area : f.areas) {
      SDL_RenderSetClipRect(r, &area);
      for (const Command& c : f.now.commands)
        if (SDL_HasIntersection(&area, &c.bounds)) run(r, c, f.now, area);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
    std::swap(f.now, f.last);
    f.now.clear();
    f.whole = false;
  }
  for (SDL_Texture* t : f.graveyard) SDL_DestroyTexture(t);
  f.graveyard.clear();
  return f.areas;
}

void recordLayer(SDL_Texture* layer) {
  auto& l = frame().now;
  const auto& places = layerPlaces(layer);
  Command c;
  c.op = Op::Layer;
  c.first = uint32_t(l.places.size());
  c.count = uint32_t(places.size());
  SDL_QueryTexture(layer, nullptr, nullptr, &c.source.w, &c.source.h);
  l.places.insert(l.places.end(), places.begin(), places.end());
  for (const LayerBand& band : layerBands(layer)) {
    c.serial = uintptr_t(band.content);
    c.bounds = around(float(band.bounds.x), float(band.bounds.y), float(band.bounds.x + band.bounds.w),
                      float(band.bounds.y + band.bounds.h), 0);
    push(c);
  }
}

int renderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  if (!recordingNow(r) || !t) return SDL_RenderCopyF(r, t, src, dst);
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  const SDL_FRect to = dst ? *dst : SDL_FRect{0, 0, float(ScreenWidth), float(ScreenHeight)};
  Command c = copyCommand(t, src, to);
  const float sw = float(src ? src->w : w), sh = float(src ? src->h : h);
  // A stretched copy samples its source by where it starts: clipped, it samples elsewhere.
  c.whole = sw != to.w || sh != to.h;
  c.bounds = around(to.x, to.y, to.x + to.w, to.y + to.h, 1);
  push(c);
  return 0;
}

int renderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  if (!recordingNow(r) || !t) return SDL_RenderCopy(r, t, src, dst);
  const SDL_FRect to = dst ? SDL_FRect{float(dst->x), float(dst->y), float(dst->w), float(dst->h)}
                           : SDL_FRect{0, 0, float(ScreenWidth), float(ScreenHeight)};
  return renderCopyF(r, t, src, &to);
}

int renderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                  SDL_RendererFlip flip) {
  if (!recordingNow(r) || !t || !dst) return SDL_RenderCopyExF(r, t, src, dst, angle, nullptr, flip);
  Command c = copyCommand(t, src, *dst);
  c.op = Op::CopyEx;
  c.angle = angle;
  c.flip = flip;
  c.whole = true;
  // Turned about its centre, it stays within the circle through its corners.
  const float cx = dst->x + dst->w / 2, cy = dst->y + dst->h / 2;
  const float reach = angle == 0 ? 0 : std::hypot(dst->w, dst->h) / 2;
  c.bounds = angle == 0 ? around(dst->x, dst->y, dst->x + dst->w, dst->y + dst->h, 2)
                        : around(cx - reach, cy - reach, cx + reach, cy + reach, 2);
  push(c);
  return 0;
}

int renderFillRects(SDL_Renderer* r, const SDL_Rect* rects, int count) {
  if (!recordingNow(r)) return SDL_RenderFillRects(r, rects, count);
  if (count <= 0) return 0;
  auto& l = frame().now;
  Command c = shapeCommand(r, Op::Fill);
  c.first = uint32_t(l.rects.size());
  c.count = uint32_t(count);
  SDL_Rect box = rects[0];
  for (int i = 0; i < count; ++i) {
    l.rects.push_back(rects[i]);
    box = unite(box, rects[i]);
  }
  c.bounds = around(float(box.x), float(box.y), float(box.x + box.w), float(box.y + box.h), 0);
  push(c);
  return 0;
}

int renderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  if (!recordingNow(r)) return SDL_RenderFillRect(r, rect);
  return renderFillRects(r, rect ? rect : &Screen, 1);
}

int renderDrawRect(SDL_Renderer* r, const SDL_Rect* rect) {
  if (!recordingNow(r) || !rect) return SDL_RenderDrawRect(r, rect);
  auto& l = frame().now;
  Command c = shapeCommand(r, Op::Outline);
  c.first = uint32_t(l.rects.size());
  c.count = 1;
  l.rects.push_back(*rect);
  c.bounds = around(float(rect->x), float(rect->y), float(rect->x + rect->w), float(rect->y + rect->h), 0);
  push(c);
  return 0;
}

int renderDrawPoints(SDL_Renderer* r, const SDL_Point* points, int count) {
  if (!recordingNow(r)) return SDL_RenderDrawPoints(r, points, count);
  if (count <= 0) return 0;
  auto& l = frame().now;
  Command c = shapeCommand(r, Op::Points);
  c.first = uint32_t(l.points.size());
  c.count = uint32_t(count);
  int x1 = points[0].x, y1 = points[0].y, x2 = x1, y2 = y1;
  for (int i = 0; i < count; ++i) {
    l.points.push_back({float(points[i].x), float(points[i].y)});
    x1 = std::min(x1, points[i].x), x2 = std::max(x2, points[i].x);
    y1 = std::min(y1, points[i].y), y2 = std::max(y2, points[i].y);
  }
  c.bounds = around(float(x1), float(y1), float(x2 + 1), float(y2 + 1), 0);
  push(c);
  return 0;
}

int renderGeometry(SDL_Renderer* r, const SDL_Vertex* vertices, int count, const int* indices,
                   int indexCount) {
  if (!recordingNow(r)) return SDL_RenderGeometry(r, nullptr, vertices, count, indices, indexCount);
  if (count <= 0) return 0;
  auto& l = frame().now;
  Command c = shapeCommand(r, Op::Geometry);
  c.whole = true;
  c.first = uint32_t(l.vertices.size());
  c.count = uint32_t(count);
  c.firstIndex = uint32_t(l.indices.size());
  c.indexCount = uint32_t(indexCount);
  float x1 = vertices[0].position.x, y1 = vertices[0].position.y, x2 = x1, y2 = y1;
  for (int i = 0; i < count; ++i) {
    l.vertices.push_back(vertices[i]);
    x1 = std::min(x1, vertices[i].position.x), x2 = std::max(x2, vertices[i].position.x);
    y1 = std::min(y1, vertices[i].position.y), y2 = std::max(y2, vertices[i].position.y);
  }
  l.indices.insert(l.indices.end(), indices, indices + indexCount);
  c.bounds = around(x1, y1, x2, y2, 2);
  push(c);
  return 0;
}

}  // namespace Ostrel::Platform::Sdl
