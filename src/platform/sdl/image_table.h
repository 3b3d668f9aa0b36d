// The image handles of draw.cpp as other files of the SDL backend reach them: the pictures the
// game makes itself (cache.cpp) join the same table as the loaded ones.
#pragma once

#include <SDL.h>

namespace Ostrel::Platform::Sdl {

// Adds a whole texture as a new image handle, which then owns it.
int addWholeImage(SDL_Texture* texture);

// The texture behind a handle and the part of it the handle shows; nullptr for a bad handle.
SDL_Texture* imageTexture(int handle, SDL_Rect* rect);

}  // namespace Ostrel::Platform::Sdl
