#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/renderer.h"

namespace engine {

// Pictures by resource path ("images/A2"). SVG files are rasterised at the size they are
// drawn; one drawn at many sizes is then rasterised at a few fixed steps only, so that a
// picture whose size changes every frame is not rasterised every frame. PNG files load once. A
// missing picture logs one error and draws as a checkered placeholder.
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
  // Rasterisations made so far, for tests and benchmarks of the caching.
  int rasterisations() const { return rasterisations_; }
  void clear();

  // The size a dimension is rasterised at: the next step up from `pixels`.
  static int size_step(float pixels);

 private:
  struct Source {
    bool found = false;
    bool svg = false;
    std::string bytes;  // the file, read once
    int natural_w = 0, natural_h = 0;
    int sizes = 0;  // rasterisations kept
  };
  Source& source(const std::string& path);
  std::shared_ptr<Texture> rasterise(const std::string& path, Source& src, int w, int h);

  Renderer& renderer_;
  Resolver resolver_;
  std::map<std::string, Source> sources_;
  // Looked up by a tuple of references (std::less<>), so a draw copies no name.
  std::map<std::tuple<std::string, int, int>, std::shared_ptr<Texture>, std::less<>> textures_;
  std::set<std::string> reported_;
  std::shared_ptr<Texture> placeholder_;
  int rasterisations_ = 0;
};

}  // namespace engine
