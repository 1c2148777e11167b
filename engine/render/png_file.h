#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Writes the surface as an RGBA PNG file, its rows unfiltered and compressed at `level` (1:
// least, quickest to write and to read; 9: most): three to five times quicker than SDL_image's
// writer, which tries every filter at level 6. False, with the reason in `error`, when the
// file cannot be written.
bool write_png(SDL_Surface* surface, const std::string& file, int level, std::string* error);

}  // namespace engine
