#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Surface;

namespace engine {

// Pictures by resource path ("images/A2"). SVG files are rasterised at the size they are
// drawn; one drawn at many sizes is then rasterised at a few fixed steps only, so that a
// picture whose size changes every frame is not rasterised every frame. PNG files load once. A
// missing picture logs one error and draws as a checkered placeholder.
//
// The atlas (assets/atlas, made by gridfleet-atlas) holds pictures rasterised ahead, at the
// sizes the scenes draw them in the default window: its index is read when the cache is made,
// each of its pages is read when a picture on it is first drawn, and a picture found there at
// the size asked for (made from the same SVG, by its hash) is not rasterised again.
class PictureCache {
 public:
  // Maps a resource path and a file ending to a file name, "" when there is none.
  using Resolver = std::function<std::string(const std::string& path, const std::string& ext)>;

  explicit PictureCache(Renderer& renderer, Resolver resolver = {});
  ~PictureCache();

  // A texture to draw `path` at about width x height output pixels. Never null.
  std::shared_ptr<Texture> get(const std::string& path, float width, float height);
  // Whether `path` names a picture that can be loaded.
  bool exists(const std::string& path);
  // The picture's own size in its file (SVG view box or PNG pixels); 0 x 0 when missing.
  std::pair<int, int> natural_size(const std::string& path);

  std::shared_ptr<Texture> placeholder();
  // Rasterisations made so far, for tests and benchmarks of the caching (pictures taken
  // from the atlas included); of them, those taken from the atlas.
  int rasterisations() const { return rasterisations_; }
  int atlas_pictures() const { return from_atlas_; }
  void clear();

  // An SVG picture at a size it was drawn at (the atlas tool gathers them).
  struct Drawn {
    std::string path;
    int width = 0, height = 0;
    bool operator<(const Drawn& o) const {
      return std::tie(path, width, height) < std::tie(o.path, o.width, o.height);
    }
  };
  // Every SVG picture made so far with the size it was made at.
  std::vector<Drawn> drawn_svgs() const;
  // The hash of an SVG's bytes that the atlas keeps with each of its pictures.
  static uint64_t content_hash(std::string_view bytes);
  // The atlas's index and page files (resource paths, without ".txt" and ".png").
  static constexpr const char* kAtlasIndex = "atlas/atlas";
  static std::string atlas_page(int page);
  // Lets go of the atlas pages read so far (read again should a picture on them be drawn
  // for the first time later); drawing calls it after every frame.
  void release_atlas_pages() { free_atlas_pages(); }

  // The size a dimension is rasterised at: the next step up from `pixels`.
  static int size_step(float pixels);

 private:
  struct Source {
    bool found = false;
    bool svg = false;
    std::string bytes;  // the file, read once
    int natural_w = 0, natural_h = 0;
    int sizes = 0;      // rasterisations kept
    uint64_t hash = 0;  // of the bytes, once asked for
    bool hashed = false;
  };
  Source& source(const std::string& path);
  std::shared_ptr<Texture> rasterise(const std::string& path, Source& src, int w, int h);
  void read_atlas_index();
  std::shared_ptr<Texture> take_from_atlas(const std::string& path, const Source& src, int w,
                                           int h);

  struct AtlasEntry {
    int page = 0, x = 0, y = 0, w = 0, h = 0;
    uint64_t hash = 0;
  };
  std::map<std::tuple<std::string, int, int>, AtlasEntry> atlas_;
  std::map<int, SDL_Surface*> atlas_pages_;  // read so far (null: one that did not read)
  bool atlas_read_ = false;
  SDL_Surface* atlas_page_surface(int page);
  void free_atlas_pages();

  Renderer& renderer_;
  Resolver resolver_;
  std::map<std::string, Source> sources_;
  // Looked up by a tuple of references (std::less<>), so a draw copies no name.
  std::map<std::tuple<std::string, int, int>, std::shared_ptr<Texture>, std::less<>> textures_;
  std::set<std::string> reported_;
  std::shared_ptr<Texture> placeholder_;
  int rasterisations_ = 0;
  int from_atlas_ = 0;
};

}  // namespace engine
