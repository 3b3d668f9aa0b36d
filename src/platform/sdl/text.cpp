// Text: the default font found through fontconfig, plain and edged letters of UTF-8 texts, and a
// bounded cache of rendered texts.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <list>
#include <map>
#include <tuple>
#include <vector>

#include "platform/sdl/backend.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

constexpr int DefaultFontSize = 16;
// The edge of edged letters, in logical pixels on every side.
constexpr int EdgeWidth = 1;
// Rendered texts kept for reuse; a frame shows a few dozen at most, so this holds several scenes.
constexpr std::size_t TextCacheLimit = 256;

struct CacheKey {
  std::string text;  // UTF-8, one line
  int pixels, type;
  Colour colour, edge;
  bool operator<(const CacheKey& o) const {
    return std::tie(text, pixels, type, colour, edge) < std::tie(o.text, o.pixels, o.type, o.colour, o.edge);
  }
};

struct Rendered {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;  // in output pixels
  int edge = 0;      // output pixels of edge around the letters
  std::list<CacheKey>::iterator age;
};

struct Text {
  int size = DefaultFontSize;
  int type = FontPlain;
  bool fontLooked = false;
  // The face asked for, and the language it must cover when that face is missing.
  std::string family = "VL PGothic", language = "ja";
  std::string fontFile;
  int fontIndex = 0;
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // (pixel size, outline) -> font
  std::map<CacheKey, Rendered> cache;
  std::list<CacheKey> ages;  // most recently drawn first
  float scale = 1;           // the output scale the cache and fonts were made for
};

Text& text() {
  static Text t;
  return t;
}

// One font that covers the language's letters: SDL_ttf does not fall back from font to font.
// Without the preferred face, the best face fontconfig knows for the language.
void findFont() {
  auto& t = text();
  if (t.fontLooked) return;
  t.fontLooked = true;
  // A configuration of our own, destroyed after the one question, leaves nothing behind.
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(t.family.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(t.language.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      t.fontFile = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &t.fontIndex);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  if (config) FcConfigDestroy(config);
  if (t.fontFile.empty()) std::fprintf(stderr, "No font found: texts will not show\n");
}

TTF_Font* font(int pixels, int outline) {
  auto& t = text();
  const auto key = std::make_pair(pixels, outline);
  if (auto it = t.fonts.find(key); it != t.fonts.end()) return it->second;
  findFont();
  if (t.fontFile.empty() || pixels <= 0) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* f = TTF_OpenFontIndex(t.fontFile.c_str(), pixels, t.fontIndex);
  if (!f) {
    std::fprintf(stderr, "Cannot open the font %s: %s\n", t.fontFile.c_str(), TTF_GetError());
    t.fontFile.clear();  // say it once
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(f, outline);
  t.fonts[key] = f;
  return f;
}

void dropCache() {
  auto& t = text();
  for (auto& [key, r] : t.cache) destroyTexture(r.texture);
  t.cache.clear();
  t.ages.clear();
}

void closeFonts() {
  auto& t = text();
  for (auto& [key, f] : t.fonts) TTF_CloseFont(f);
  t.fonts.clear();
}

// The lines of a text; a line feed starts a new line and carriage returns are dropped.
std::vector<std::string> lines(std::string_view utf8) {
  std::vector<std::string> out(1);
  for (char c : utf8) {
    if (c == '\n')
      out.emplace_back();
    else if (c != '\r')
      out.back().push_back(c);
  }
  return out;
}

SDL_Surface* renderLine(const CacheKey& key, int& edge) {
  const SDL_Color fill{Uint8(key.colour >> 16), Uint8(key.colour >> 8), Uint8(key.colour), SDL_ALPHA_OPAQUE};
  TTF_Font* plain = font(key.pixels, 0);
  if (!plain) return nullptr;
  SDL_Surface* letters = TTF_RenderUTF8_Blended(plain, key.text.c_str(), fill);
  edge = 0;
  if (!letters || key.type != FontEdged) return letters;
  edge = std::max(1, int(std::lround(EdgeWidth * text().scale)));
  TTF_Font* outlined = font(key.pixels, edge);
  const SDL_Color edgeColour{Uint8(key.edge >> 16), Uint8(key.edge >> 8), Uint8(key.edge), SDL_ALPHA_OPAQUE};
  SDL_Surface* outline = outlined ? TTF_RenderUTF8_Blended(outlined, key.text.c_str(), edgeColour) : nullptr;
  if (!outline) return letters;
  // The letters go over their own outline, which is larger by the edge on every side.
  SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
  SDL_Rect at{edge, edge, letters->w, letters->h};
  SDL_BlitSurface(letters, nullptr, outline, &at);
  SDL_FreeSurface(letters);
  return outline;
}

const Rendered* rendered(const CacheKey& key) {
  auto& t = text();
  if (auto it = t.cache.find(key); it != t.cache.end()) {
    t.ages.splice(t.ages.begin(), t.ages, it->second.age);
    return &it->second;
  }
  int edge = 0;
  SDL_Surface* surface = renderLine(key, edge);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer(), surface);
  Rendered r{texture, surface->w, surface->h, edge, {}};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (t.cache.size() >= TextCacheLimit) {
    auto oldest = t.cache.find(t.ages.back());
    destroyTexture(oldest->second.texture);
    t.cache.erase(oldest);
    t.ages.pop_back();
  }
  t.ages.push_front(key);
  r.age = t.ages.begin();
  return &(t.cache[key] = r);
}

// The width of the widest line of a text, measured at the logical size so that layouts do not
// depend on the window's size.
int widestLine(std::string_view text, int size) {
  TTF_Font* f = font(size, 0);
  if (!f) return 0;
  int widest = 0;
  for (const auto& line : lines(text)) {
    int w = 0;
    if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, nullptr) == 0) widest = std::max(widest, w);
  }
  return widest;
}

void drawLines(int x, int y, std::string_view text, int size, int type, Colour colour, Colour edge,
               Uint8 alpha) {
  auto& t = Sdl::text();
  SDL_Renderer* r = renderer();
  if (!r || text.empty()) return;
  // Letters are rasterised at the size they are shown, so they stay sharp on a large or HiDPI
  // screen; a new scale makes everything cached out of date.
  const float scale = outputScale();
  if (scale != t.scale) {
    dropCache();
    closeFonts();
    t.scale = scale;
  }
  const int pixels = std::max(1, int(std::lround(size * scale)));
  const auto all = lines(text);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].empty()) continue;
    const Rendered* shown = rendered({all[i], pixels, type, colour, type == FontEdged ? edge : 0});
    if (!shown) continue;
    SDL_SetTextureAlphaMod(shown->texture, alpha);
    const SDL_FRect dst{x - shown->edge / scale, y + float(i) * size - shown->edge / scale, shown->w / scale,
                        shown->h / scale};
    renderCopyF(r, shown->texture, nullptr, &dst);
  }
}

}  // namespace

int fontType() {
  return text().type;
}

void releaseText() {
  dropCache();
  closeFonts();
  if (TTF_WasInit()) TTF_Quit();
}

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform {

void useFont(std::string_view family, std::string_view language) {
  auto& t = Sdl::text();
  if (t.family == family && t.language == language) return;
  Sdl::dropCache();
  Sdl::closeFonts();
  t.family = family;
  t.language = language;
  t.fontLooked = false;
  t.fontFile.clear();
  t.fontIndex = 0;
}

void setFontSize(int size) {
  if (size > 0) Sdl::text().size = size;
}

void setFontType(int type) {
  Sdl::text().type = type == FontEdged ? FontEdged : FontPlain;
}

int fontSize() {
  return Sdl::text().size;
}

int textWidth(std::string_view text) {
  return Sdl::widestLine(text, Sdl::text().size);
}

void drawText(int x, int y, std::string_view text, Colour colour, Colour edge) {
  if (Sdl::skipDrawing()) return;
  const auto& t = Sdl::text();
  Sdl::drawLines(x, y, text, t.size, t.type, colour, edge, Sdl::blendAlpha());
}

}  // namespace Ostrel::Platform
