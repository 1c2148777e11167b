#pragma once

#include <string>

namespace engine {

// A picture ready to draw, owned by whichever renderer made it. The name says where it came
// from ("images/A2", "text", "placeholder") so headless runs can tell draws apart.
class Texture {
 public:
  Texture(std::string name, int width, int height)
      : name_(std::move(name)), width_(width), height_(height) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::string name_;
  int width_;
  int height_;
};

}  // namespace engine
