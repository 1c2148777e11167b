// gridfleet-pngstat FILE: prints "WIDTH HEIGHT COLOURS" of a PNG, the number of distinct
// colours, so scripts can tell a real picture from a blank window.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <unordered_set>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gridfleet-pngstat FILE\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "gridfleet-pngstat: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) {
    std::fprintf(stderr, "gridfleet-pngstat: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  std::unordered_set<Uint32> colours;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      colours.insert(row[x]);
  }
  std::printf("%d %d %zu\n", s->w, s->h, colours.size());
  SDL_FreeSurface(s);
  return 0;
}
