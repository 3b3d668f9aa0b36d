// The image handles of draw.cpp as other files of the SDL backend reach them: the pictures the
// game makes itself (cache.cpp) join the same table as the loaded ones.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <memory>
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

// The texture behind a handle and the part of it the handle shows; nullptr for a bad handle.
SDL_Texture* imageTexture(int handle, SDL_Rect* rect);

}  // namespace Ostrel::Platform::Sdl
