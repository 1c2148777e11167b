#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/render/sdl_renderer.h"

namespace engine {
namespace {

// A 40 x 40 picture: red above, green below, fully opaque.
SDL_Surface* two_colour_picture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  SDL_Rect top{0, 0, 40, 20};
  SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  return s;
}

struct Pixels {
  explicit Pixels(SDL_Surface* s) : surface(s) {}
  ~Pixels() { SDL_FreeSurface(surface); }
  SDL_Color at(int x, int y) const {
    SDL_Color c;
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  SDL_Surface* surface;
};

// The mean difference per channel between two pictures of one size.
double mean_difference(const Pixels& a, const Pixels& b) {
  long sum = 0;
  for (int y = 0; y < a.surface->h; ++y)
    for (int x = 0; x < a.surface->w; ++x) {
      SDL_Color p = a.at(x, y), q = b.at(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return static_cast<double>(sum) / (3.0 * a.surface->w * a.surface->h);
}

// Turned pictures on the software renderer come from pictures turned once per angle step;
// they look as SDL's own turn at that angle does, in the colour they are drawn in.
TEST(TurnedPictures, LookAsTurnedBySdlAndAreTurnedOncePerStep) {
  SDL_Surface* picture = two_colour_picture();
  for (auto [angle, flip_x] : {std::pair{90.0f, false}, {45.0f, false}, {135.0f, true}}) {
    SCOPED_TRACE(angle);
    SurfaceRenderer ours(100, 100), sdl(100, 100);
    auto texture = ours.create_texture(picture, "picture");
    DrawQuad quad;
    quad.center_x = quad.center_y = 50;
    quad.width = quad.height = 40;
    quad.angle = angle;
    quad.flip_x = flip_x;
    ours.clear(Color{0, 0, 255, 255});
    ours.draw(*texture, quad);
    Pixels mine(ours.read_pixels());

    SDL_Texture* direct = SDL_CreateTextureFromSurface(sdl.sdl(), picture);
    SDL_SetTextureScaleMode(direct, SDL_ScaleModeLinear);
    sdl.clear(Color{0, 0, 255, 255});
    SDL_FRect dst{30, 30, 40, 40};
    SDL_RenderCopyExF(sdl.sdl(), direct, nullptr, &dst, angle, nullptr,
                      flip_x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    Pixels theirs(sdl.read_pixels());
    EXPECT_LT(mean_difference(mine, theirs), 3.0);
    EXPECT_EQ(ours.turned_made(), 1);
    SDL_DestroyTexture(direct);
  }
  SDL_FreeSurface(picture);

  // A quarter turn clockwise puts the red top on the right; the colour is applied.
  SurfaceRenderer r(100, 100);
  picture = two_colour_picture();
  auto texture = r.create_texture(picture, "picture");
  SDL_FreeSurface(picture);
  DrawQuad quad;
  quad.center_x = quad.center_y = 50;
  quad.width = quad.height = 40;
  quad.color = Color{255, 255, 255, 255};
  for (float angle : {90.0f, 91.0f, 89.0f, 90.0f + 360.0f, -270.0f}) {
    quad.angle = angle;
    r.clear(Color{0, 0, 255, 255});
    r.draw(*texture, quad);
  }
  EXPECT_EQ(r.turned_made(), 1);  // all within one step of a quarter turn
  {
    Pixels p(r.read_pixels());
    EXPECT_EQ(p.at(60, 50).r, 255);
    EXPECT_EQ(p.at(40, 50).g, 255);
    EXPECT_EQ(p.at(5, 5).b, 255);  // outside: the background
  }
  quad.color = Color{255, 255, 255, 0};  // fully transparent: nothing shows
  r.clear(Color{0, 0, 255, 255});
  r.draw(*texture, quad);
  {
    Pixels p(r.read_pixels());
    EXPECT_EQ(p.at(60, 50).b, 255);
    EXPECT_EQ(p.at(60, 50).r, 0);
  }
  // A picture that goes takes its turns with it.
  EXPECT_GT(r.turned_bytes(), 0u);
  texture.reset();
  EXPECT_EQ(r.turned_bytes(), 0u);
}

// A turned picture too long for the turns kept (a beam) is drawn as two textured triangles;
// it looks as SDL's own turn does, and nothing is kept for it.
TEST(TurnedPictures, ALongPictureTurnedLooksAsTurnedBySdl) {
  SDL_Surface* beam = SDL_CreateRGBSurfaceWithFormat(0, 10, 400, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(beam, nullptr, SDL_MapRGBA(beam->format, 255, 255, 0, 200));
  SDL_Rect tip{0, 0, 10, 100};
  SDL_FillRect(beam, &tip, SDL_MapRGBA(beam->format, 255, 0, 0, 255));
  for (auto [angle, flip_y] : {std::pair{30.0f, false}, {180.0f, false}, {-100.0f, true}}) {
    SCOPED_TRACE(angle);
    SurfaceRenderer ours(500, 500), sdl(500, 500);
    auto texture = ours.create_texture(beam, "beam");
    DrawQuad quad;
    quad.center_x = quad.center_y = 250;
    quad.width = 10;
    quad.height = 400;
    quad.angle = angle;
    quad.flip_y = flip_y;
    quad.color = Color{255, 255, 255, 255};
    ours.clear(Color{0, 0, 80, 255});
    ours.draw(*texture, quad);
    Pixels mine(ours.read_pixels());

    SDL_Texture* direct = SDL_CreateTextureFromSurface(sdl.sdl(), beam);
    sdl.clear(Color{0, 0, 80, 255});
    SDL_FRect dst{245, 50, 10, 400};
    SDL_RenderCopyExF(sdl.sdl(), direct, nullptr, &dst, angle, nullptr,
                      flip_y ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    Pixels theirs(sdl.read_pixels());
    EXPECT_LT(mean_difference(mine, theirs), 1.0);
    EXPECT_EQ(ours.turned_made(), 0);
    SDL_DestroyTexture(direct);
  }
  SDL_FreeSurface(beam);
}

}  // namespace
}  // namespace engine
