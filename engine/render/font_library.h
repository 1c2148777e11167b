#pragma once

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// DejaVu Sans, found through fontconfig, opened once per pixel size.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Null (and one logged error) when no font can be found or opened.
  TTF_Font* font(int pixel_size);
  const std::string& file() const { return file_; }

  // The file fontconfig picks for a family name, "" when none.
  static std::string find_font_file(const std::string& family);

 private:
  std::string file_;
  bool reported_ = false;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace engine
