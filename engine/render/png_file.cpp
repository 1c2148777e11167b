/*
 * Saves an SDL surface as a PNG, through libpng where GRIDFLEET_LIBPNG is defined and through
 * SDL_image elsewhere. On the libpng path the surface is converted to RGBA, the file opened and
 * the rows written, and copy and file are both released before the outcome is judged. A failure
 * travels back as a short text, and a libpng write that breaks off removes its partial file.
 */
#include "engine/render/png_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef GRIDFLEET_LIBPNG
#include <png.h>
#endif

namespace engine {

#ifdef GRIDFLEET_LIBPNG
namespace {

// Plain C around libpng's jump on errors: nothing with a destructor lives across it.
const char* write_rows(SDL_Surface* rgba, std::FILE* out, int level) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return "out of memory";
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  // libpng reports an error by jumping back here, where setjmp then returns non-zero. png and info
  // are not changed after this point, so both can still be destroyed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "the PNG could not be written";
  }
  png_init_io(png, out);
  png_set_compression_level(png, level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < rgba->h; ++y)
    png_write_row(png, static_cast<png_bytep>(rgba->pixels) + y * rgba->pitch);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return nullptr;
}

}  // namespace
#endif

bool write_png(SDL_Surface* surface, const std::string& file, int level, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!surface) return fail("no pixels");
#ifdef GRIDFLEET_LIBPNG
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return fail(SDL_GetError());
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    // The reason is copied before the surface is freed, since that call may change errno.
    const std::string why = std::strerror(errno);
    SDL_FreeSurface(rgba);
    return fail(why);
  }
  const char* problem = write_rows(rgba, out, level);
  SDL_FreeSurface(rgba);
  // fclose writes out what is still buffered, so a full disk may show only here. An earlier
  // problem is kept as the reason.
  if (std::fclose(out) != 0 && !problem) problem = "the file could not be closed";
  if (problem) {
    std::remove(file.c_str());
    return fail(problem);
  }
  return true;
#else
  (void)level;  // without libpng of its own (the web build): SDL_image's writer
  if (IMG_SavePNG(surface, file.c_str()) != 0) return fail(IMG_GetError());
  return true;
#endif
}

}  // namespace engine
