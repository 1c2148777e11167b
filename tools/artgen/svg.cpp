/*
 * Assembles an SVG document as text. Shape methods format their geometry through num() and hand it
 * to element(), which adds the Style and appends a line to body_; gradients go into defs_ instead
 * and return the reference that a later Style uses as its colour. begin_group() and end_group()
 * share depth_, which only sets the indentation, and must be called in matching pairs. str() joins
 * both buffers at the end. The free functions at the bottom compute outlines and transform strings
 * to pass in.
 */
#include "svg.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace artgen {

Style fill(const std::string& color, double opacity) {
  Style s;
  s.fill = color;
  s.opacity = opacity;
  return s;
}

Style stroke(const std::string& color, double width, double opacity) {
  Style s;
  s.stroke = color;
  s.stroke_width = width;
  s.opacity = opacity;
  s.linecap = "round";
  s.linejoin = "round";
  return s;
}

Style fill_stroke(const std::string& fill_color, const std::string& stroke_color, double width,
                  double opacity) {
  Style s;
  s.fill = fill_color;
  s.stroke = stroke_color;
  s.stroke_width = width;
  s.opacity = opacity;
  s.linejoin = "round";
  return s;
}

std::string num(double v) {
  // Without this, -0.004 would print as "-0.00" and be trimmed to "-0".
  if (std::fabs(v) < 0.005) v = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  // The decimal point stops the loop, so zeros of the whole part survive: "12.50" becomes "12.5",
  // and "100.00" becomes "100." and then "100".
  while (!s.empty() && s.back() == '0')
    s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

Svg::Svg(double width, double height) : width_(width), height_(height) {}

static std::string stops_xml(const std::vector<Stop>& stops) {
  std::string out;
  for (const Stop& s : stops) {
    out += "    <stop offset=\"" + num(s.offset) + "\" stop-color=\"" + s.color + "\"";
    if (s.opacity < 1.0) out += " stop-opacity=\"" + num(s.opacity) + "\"";
    out += "/>\n";
  }
  return out;
}

// The counter behind the id is shared with radial(), so ids are unique within one Svg, but every
// Svg starts again at g0. With user_space off, 0.5 is written as "50%"; with it on, as "0.5".
std::string Svg::linear(double x1, double y1, double x2, double y2, const std::vector<Stop>& stops,
                        bool user_space) {
  std::string id = "g" + std::to_string(next_id_++);
  // The rasteriser reads bounding-box coordinates only as percentages.
  auto c = [user_space](double v) { return user_space ? num(v) : num(v * 100) + "%"; };
  defs_ += "  <linearGradient id=\"" + id + "\" x1=\"" + c(x1) + "\" y1=\"" + c(y1) + "\" x2=\"" +
           c(x2) + "\" y2=\"" + c(y2) + "\"";
  if (user_space) defs_ += " gradientUnits=\"userSpaceOnUse\"";
  defs_ += ">\n" + stops_xml(stops) + "  </linearGradient>\n";
  return "url(#" + id + ")";
}

std::string Svg::radial(double cx, double cy, double r, const std::vector<Stop>& stops,
                        bool user_space, double fx, double fy) {
  std::string id = "g" + std::to_string(next_id_++);
  auto c = [user_space](double v) { return user_space ? num(v) : num(v * 100) + "%"; };
  defs_ += "  <radialGradient id=\"" + id + "\" cx=\"" + c(cx) + "\" cy=\"" + c(cy) + "\" r=\"" +
           c(r) + "\"";
  // A negative fx means no focus was given, and fy is then ignored; SVG puts the focus at the
  // centre.
  if (fx >= 0) defs_ += " fx=\"" + c(fx) + "\" fy=\"" + c(fy) + "\"";
  if (user_space) defs_ += " gradientUnits=\"userSpaceOnUse\"";
  defs_ += ">\n" + stops_xml(stops) + "  </radialGradient>\n";
  return "url(#" + id + ")";
}

// Strings are pasted in unescaped, so callers must pass text that is valid inside a double-quoted
// attribute.
void Svg::element(const std::string& tag, const std::string& attrs, const Style& s,
                  const std::string& transform) {
  std::string e(static_cast<size_t>(depth_) * 2, ' ');
  // Fill is written even when it is "none", because SVG paints a shape black when the attribute is
  // absent.
  e += "<" + tag + " " + attrs + " fill=\"" + s.fill + "\"";
  // A stroke needs both a colour and a width: a Style with only the colour set keeps width 0 and
  // draws no outline.
  if (s.stroke != "none" && s.stroke_width > 0) {
    e += " stroke=\"" + s.stroke + "\" stroke-width=\"" + num(s.stroke_width) + "\"";
    if (!s.linecap.empty()) e += " stroke-linecap=\"" + s.linecap + "\"";
    if (!s.linejoin.empty()) e += " stroke-linejoin=\"" + s.linejoin + "\"";
    if (!s.dash.empty()) e += " stroke-dasharray=\"" + s.dash + "\"";
  }
  if (s.opacity < 1.0) e += " opacity=\"" + num(s.opacity) + "\"";
  if (!transform.empty()) e += " transform=\"" + transform + "\"";
  e += "/>\n";
  body_ += e;
}

void Svg::circle(double cx, double cy, double r, const Style& s) {
  element("circle", "cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\"", s, "");
}

void Svg::ellipse(double cx, double cy, double rx, double ry, const Style& s,
                  const std::string& transform) {
  element(
      "ellipse",
      "cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) + "\"",
      s, transform);
}

void Svg::rect(double x, double y, double w, double h, double r, const Style& s,
               const std::string& transform) {
  std::string a = "x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
                  num(h) + "\"";
  if (r > 0) a += " rx=\"" + num(r) + "\" ry=\"" + num(r) + "\"";
  element("rect", a, s, transform);
}

void Svg::line(double x1, double y1, double x2, double y2, const Style& s) {
  element(
      "line",
      "x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\"",
      s, "");
}

static std::string points_attr(const std::vector<Point>& pts) {
  std::string a = "points=\"";
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i) a += " ";
    a += num(pts[i].x) + "," + num(pts[i].y);
  }
  return a + "\"";
}

void Svg::polygon(const std::vector<Point>& pts, const Style& s, const std::string& transform) {
  element("polygon", points_attr(pts), s, transform);
}

// SVG fills a polyline as if it were closed, so an open line needs a Style whose fill is "none".
void Svg::polyline(const std::vector<Point>& pts, const Style& s) {
  element("polyline", points_attr(pts), s, "");
}

void Svg::path(const std::string& d, const Style& s, const std::string& transform) {
  element("path", "d=\"" + d + "\"", s, transform);
}

void Svg::begin_group(const std::string& transform, double opacity) {
  std::string e(static_cast<size_t>(depth_) * 2, ' ');
  e += "<g";
  if (!transform.empty()) e += " transform=\"" + transform + "\"";
  if (opacity < 1.0) e += " opacity=\"" + num(opacity) + "\"";
  body_ += e + ">\n";
  ++depth_;
}

void Svg::end_group() {
  // Lowered before indenting, so the closing tag lines up with its opening one.
  --depth_;
  body_ += std::string(static_cast<size_t>(depth_) * 2, ' ') + "</g>\n";
}

// Changes nothing, so it can be called repeatedly, but groups still open are not closed here.
std::string Svg::str() const {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width_) +
                    "\" height=\"" + num(height_) + "\" viewBox=\"0 0 " + num(width_) + " " +
                    num(height_) + "\">\n";
  if (!defs_.empty()) out += " <defs>\n" + defs_ + " </defs>\n";
  out += body_;
  out += "</svg>\n";
  return out;
}

// SVG's y axis points down, so the -90 puts the first corner at the top and the rest follow
// clockwise. Around 0,0 with r 10, n 4 and no rotation: (0,-10), (10,0), (0,10), (-10,0). An n of
// 0 gives an empty list.
std::vector<Point> regular_polygon(double cx, double cy, double r, int n, double rotation_deg) {
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) {
    double a = (rotation_deg + 360.0 * i / n - 90.0) * std::numbers::pi / 180.0;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

// Outer and inner corners alternate, starting with an outer one at the top; 5 points give 10
// corners, 36 degrees apart.
std::vector<Point> star_polygon(double cx, double cy, double outer, double inner, int points) {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    double r = (i % 2 == 0) ? outer : inner;
    double a = (180.0 * i / points - 90.0) * std::numbers::pi / 180.0;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

std::vector<Point> rock_outline(double cx, double cy, double r, int n, double jitter,
                                unsigned seed) {
  Lcg rng(seed);
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) {
    // Neighbouring corners can drift towards each other by just under 16 degrees, so they keep
    // their order up to n = 22 (16.4 degrees apart). The angle is drawn before the radius;
    // swapping the draws would change the outline of every seed.
    double a = (360.0 * i / n + rng.range(-8, 8)) * std::numbers::pi / 180.0;
    // Jitter only cuts inwards: r 10 with jitter 0.3 stays above 7 and at most 10.
    double rr = r * (1.0 - jitter * rng.next());
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  return pts;
}

std::string rotate(double deg, double cx, double cy) {
  return "rotate(" + num(deg) + " " + num(cx) + " " + num(cy) + ")";
}

std::string translate(double x, double y) {
  return "translate(" + num(x) + " " + num(y) + ")";
}

double Lcg::next() {
  // Relies on unsigned arithmetic wrapping around; a signed state would overflow.
  state_ = state_ * 1664525u + 1013904223u;
  // Dropping the low 8 bits of a 32-bit state leaves 24, and 16777216 is 2 to the 24th, so the
  // result stays below 1. A state of 1013904223 gives 3960563 / 16777216, about 0.236.
  return (state_ >> 8) / 16777216.0;
}

}  // namespace artgen
