/*
 * Small value types for 2D vectors, byte colours and rectangles, with the arithmetic the engine
 * builds on. Operations return new values; only the compound assignments change their object, and
 * they go through the plain operators so that the two cannot differ. Angles are taken in degrees
 * and converted to radians just before the trigonometry.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // There is no check for zero: dividing by 0 gives infinities or NaNs, so callers with a possibly
  // zero divisor must test first.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr Vec2& operator/=(float s) { return *this = *this / s; }
  // Exact comparison of both floats, with no tolerance; results of different calculations may
  // differ in the last bit.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  // Enough for comparing distances without a square root: compare it with the limit squared, 25
  // for a limit of 5.
  constexpr float length_squared() const { return x * x + y * y; }
  // The zero vector stays zero rather than turning into NaNs.
  Vec2 normalized() const {
    float l = length();
    return l > 0 ? Vec2{x / l, y / l} : Vec2{};
  }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Counter-clockwise by the given degrees.
  Vec2 rotated(float degrees) const {
    if (degrees == 0) return *this;  // most objects are not turned: no sine and cosine
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    // Turning (1, 0) by 90 degrees gives about (0, 1), as c is nearly 0 and s is 1. Where y points
    // down the same turn looks clockwise.
    return {x * c - y * s, x * s + y * c};
  }
  // Component-wise product (scales).
  constexpr Vec2 scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

// Linear interpolation, t not clamped.
constexpr float lerp(float a, float b, float t) {
  // A t outside 0..1 extrapolates: from 10 to 20, t = 1.5 gives 25.
  return a + (b - a) * t;
}
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

struct Color {
  // The defaults make an unset colour opaque white.
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  constexpr bool operator==(const Color&) const = default;

  static constexpr Color white() { return {255, 255, 255, 255}; }
  static constexpr Color black() { return {0, 0, 0, 255}; }
  static constexpr Color red() { return {255, 0, 0, 255}; }
  static constexpr Color green() { return {0, 255, 0, 255}; }
  static constexpr Color blue() { return {0, 0, 255, 255}; }
  static constexpr Color yellow() { return {255, 235, 4, 255}; }
  static constexpr Color gray() { return {128, 128, 128, 255}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // From floats in 0..1, as colour values are often written.
  static Color from_floats(float r, float g, float b, float a = 1.0f);
};

// x, y is the lower-left corner (y up), w and h are positive.
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  constexpr bool operator==(const Rect&) const = default;

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + w, y + h}; }
  constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
  constexpr Vec2 size() const { return {w, h}; }
  constexpr bool contains(Vec2 p) const {
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both.
    return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
};

}  // namespace engine
