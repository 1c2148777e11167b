/*
 * Picks the font file once, at construction, then opens it at each pixel size on first request and
 * keeps it in a map. Pointers from font() belong to the library and are closed with it. SDL_ttf is
 * started here if needed but not shut down, and TTF_Quit must not run while a library is alive.
 */
#include "engine/render/font_library.h"

#include <SDL2/SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::string FontLibrary::find_font_file(const std::string& family) {
#ifdef __EMSCRIPTEN__
  // A browser has no font files to ask for: the web build packs this one with the assets.
  if (family == "DejaVu Sans") return "/fonts/DejaVuSans.ttf";
  return {};
#else
  std::string result;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return result;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  // FcFontMatch expects a pattern that has been through both substitutions, so they come first.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &res);
  if (match) {
    FcChar8* file = nullptr;
    // The string belongs to match and has to be copied before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      result = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return result;
#endif
}

FontLibrary::FontLibrary() {
  if (!TTF_WasInit()) TTF_Init();
  file_ = find_font_file("DejaVu Sans");
}

FontLibrary::~FontLibrary() {
  for (auto& [size, font] : fonts_)
    TTF_CloseFont(font);
}

TTF_Font* FontLibrary::font(int pixel_size) {
  // Clamping before the lookup makes 0 and -5 share the entry for size 1.
  pixel_size = std::clamp(pixel_size, 1, 1000);
  auto it = fonts_.find(pixel_size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = file_.empty() ? nullptr : TTF_OpenFont(file_.c_str(), pixel_size);
  if (!font) {
    // Logged once per library. The failed size is not stored, so the next call tries to open it
    // again.
    if (!reported_) {
      reported_ = true;
      Log::error(file_.empty()
                     ? std::string("Font not found: DejaVu Sans")
                     : "Font could not be opened: " + file_ + " (" + TTF_GetError() + ")");
    }
    return nullptr;
  }
  fonts_[pixel_size] = font;
  return font;
}

}  // namespace engine
