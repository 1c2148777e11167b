#pragma once

#include <string>
#include <utility>
#include <vector>

// A tiny SVG writer. It emits only what the game's picture loader (SDL2_image's built-in
// SVG rasteriser) understands: basic shapes, paths, fills, strokes, opacity, linear and
// radial gradients and transforms.
namespace artgen {

struct Point {
  double x, y;
};

struct Stop {
  double offset;
  std::string color;
  double opacity = 1.0;
};

struct Style {
  std::string fill = "none";
  std::string stroke = "none";
  double stroke_width = 0;
  double opacity = 1.0;
  std::string linecap;   // "round", "butt", "square"
  std::string linejoin;  // "round", "miter", "bevel"
  std::string dash;      // stroke-dasharray
};

Style fill(const std::string& color, double opacity = 1.0);
Style stroke(const std::string& color, double width, double opacity = 1.0);
Style fill_stroke(const std::string& fill_color, const std::string& stroke_color, double width,
                  double opacity = 1.0);

// Numbers are written with at most two decimals so the output is stable across machines.
std::string num(double v);

class Svg {
 public:
  Svg(double width, double height);

  // Gradients return "url(#id)" to be used as a fill or stroke.
  std::string linear(double x1, double y1, double x2, double y2, const std::vector<Stop>& stops,
                     bool user_space = false);
  std::string radial(double cx, double cy, double r, const std::vector<Stop>& stops,
                     bool user_space = true, double fx = -1, double fy = -1);

  void circle(double cx, double cy, double r, const Style& s);
  void ellipse(double cx, double cy, double rx, double ry, const Style& s,
               const std::string& transform = "");
  void rect(double x, double y, double w, double h, double r, const Style& s,
            const std::string& transform = "");
  void line(double x1, double y1, double x2, double y2, const Style& s);
  void polygon(const std::vector<Point>& pts, const Style& s, const std::string& transform = "");
  void polyline(const std::vector<Point>& pts, const Style& s);
  void path(const std::string& d, const Style& s, const std::string& transform = "");

  void begin_group(const std::string& transform, double opacity = 1.0);
  void end_group();

  double width() const { return width_; }
  double height() const { return height_; }
  std::string str() const;

 private:
  void element(const std::string& tag, const std::string& attrs, const Style& s,
               const std::string& transform);

  double width_, height_;
  int next_id_ = 0;
  std::string defs_;
  std::string body_;
  int depth_ = 1;
};

// Geometry helpers shared by the pictures.
std::vector<Point> regular_polygon(double cx, double cy, double r, int n, double rotation_deg);
std::vector<Point> star_polygon(double cx, double cy, double outer, double inner, int points);
// A lumpy closed outline, the same for the same seed.
std::vector<Point> rock_outline(double cx, double cy, double r, int n, double jitter,
                                unsigned seed);
std::string rotate(double deg, double cx, double cy);
std::string translate(double x, double y);

// A small deterministic random source for scattered details (stars, sparks).
class Lcg {
 public:
  explicit Lcg(unsigned seed) : state_(seed * 2654435761u + 1u) {}
  double next();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  unsigned state_;
};

}  // namespace artgen
