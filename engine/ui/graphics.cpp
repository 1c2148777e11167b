/*
 * Turns a scene into a flat list of draw commands and then plays that list into the renderer.
 * draw() walks the interface, and for each visible object the image, text and particle steps
 * append commands in output pixels, each with the clip it needs. Nothing reaches the screen during
 * the walk, so the finished list can be compared with the last one and the drawing skipped when
 * both match. Pass carries what the steps share: camera, viewport, scale, clip and shake offset.
 * present() shows the result only if draw() really drew.
 */
#include "engine/ui/graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/solid_texture.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_walk.h"
#include "engine/ui/particles.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

Graphics* g_current = nullptr;

Color multiply(Color a, Color b, float alpha) {
  // Adding 127 before the division rounds to the nearest value: 128 times 128 gives 64, and 255
  // times 255 stays 255.
  auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  Color c{mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
  c.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * c.a));
  return c;
}

// No first rectangle means no limit yet. Rectangles that do not meet give a size of 0, never a
// negative one: spans 0 to 100 and 150 to 200 give width 0 at x 150.
std::optional<PixelRect> intersect(std::optional<PixelRect> a, const PixelRect& b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool same_clip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// Every field of a quad that changes its look has to be compared here, or a change in it alone
// would go unnoticed when unchanged pictures are skipped.
bool same_quad(const DrawQuad& a, const DrawQuad& b) {
  return a.center_x == b.center_x && a.center_y == b.center_y && a.width == b.width &&
         a.height == b.height && a.angle == b.angle && a.flip_x == b.flip_x &&
         a.flip_y == b.flip_y && a.color == b.color && a.additive == b.additive;
}

}  // namespace

struct Graphics::Pass {
  Camera camera;
  Viewport view;
  float k = 1;  // output pixels per world unit
  std::optional<PixelRect> clip_set;
  Vec2 offset;  // the camera's shake, for what is not in an interface

  Vec2 to_output(Vec2 world) const {
    return view.to_output(camera.world_to_screen(world - offset));
  }
};

// Textures are compared by identity, not by content. The last list still holds its textures, so a
// new one cannot turn up at an old one's address and pass for it. Beyond that, only the fields
// this kind of command draws with are compared.
bool Graphics::Command::operator==(const Command& o) const {
  if (texture != o.texture || !same_clip(clip, o.clip)) return false;
  if (texture) return same_quad(quad, o.quad);
  return rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h &&
         color == o.color;
}

Graphics::Graphics(Renderer& renderer) : renderer_(renderer), pictures_(renderer), text_(renderer) {
  white_ = solid_texture(renderer_, Color::white(), "white");
}

Graphics::~Graphics() {
  // Another Graphics may have been made current since, and that one must stay.
  if (g_current == this) g_current = nullptr;
}

Graphics* Graphics::current() {
  return g_current;
}
void Graphics::set_current(Graphics* graphics) {
  g_current = graphics;
}

Viewport Graphics::viewport() const {
  return Viewport::fit(renderer_.output_width(), renderer_.output_height());
}

void Graphics::draw(Scene& scene) {
  Pass pass;
  pass.view = viewport();
  pass.camera = scene.camera();
  // Output pixels per screen unit divided by world units per screen unit. With a viewport scale of
  // 0.5 and 2 world units per screen unit, one world unit covers 0.25 output pixels.
  pass.k = pass.view.scale / pass.camera.units_per_pixel();
  draw_count_ = 0;
  commands_.clear();
  const PixelRect area = pass.view.area();
  // The background goes first, so that all else lies over it, and covers only the picture's area,
  // which leaves the bars in their own colour.
  commands_.push_back({nullptr, {}, area, background, std::nullopt});
  // The interface's one walk: the same order, opacity and clips as pointer hits.
  walk_interface(scene.root(), pass.camera, [&](const InterfaceStep& step) {
    if (step.alpha <= 0) return false;
    std::optional<PixelRect> clip = area;
    if (step.clip) {
      // The step's clip is in screen coordinates, so both corners are brought to output pixels
      // before it is cut to the picture's area.
      const Vec2 a = pass.view.to_output({step.clip->x0, step.clip->y0});
      const Vec2 b = pass.view.to_output({step.clip->x1, step.clip->y1});
      clip = intersect(clip, PixelRect{a.x, a.y, b.x - a.x, b.y - a.y});
      if (clip->w <= 0 || clip->h <= 0) return false;
    }
    pass.clip_set = clip;
    // The shake moves the world only; what is in a canvas stays still.
    pass.offset = step.in_canvas ? Vec2{} : pass.camera.shake;
    // This order puts an object's text over its own image, and its particles over both.
    draw_image(step.object, pass, step.alpha);
    draw_text(step.object, pass, step.alpha);
    draw_particles(step.object, pass, step.alpha);
    return true;
  });
  // The output size is checked besides the commands, because a resized window needs its bars drawn
  // again even if the list came out the same.
  drew_ = !skip_unchanged || invalidated_ || commands_ != previous_ ||
          pass.view.output_width != previous_view_.output_width ||
          pass.view.output_height != previous_view_.output_height;
  if (drew_) replay();
  // The atlas pages read for this frame's new pictures are not kept: what they held is in
  // the pictures made from them now.
  pictures_.release_atlas_pages();
  invalidated_ = false;
  previous_view_ = pass.view;
  // This frame's list becomes the one to compare with; the older one is cleared by the next draw()
  // and its storage used again.
  std::swap(commands_, previous_);
}

void Graphics::replay() {
  renderer_.clear(bars);
  std::optional<PixelRect> clip;
  // The renderer starts with the same clip as the local variable, so the loop need only pass on
  // changes.
  renderer_.set_clip(clip);
  for (const Command& c : commands_) {
    if (!same_clip(clip, c.clip)) {
      clip = c.clip;
      renderer_.set_clip(clip);
    }
    if (c.texture) {
      renderer_.draw(*c.texture, c.quad);
    } else {
      renderer_.fill(c.rect, c.color);
    }
  }
  renderer_.set_clip(std::nullopt);
}

void Graphics::draw_image(Object* object, Pass& pass, float alpha) {
  Image* image = object->get_component<Image>();
  if (!image || !image->enabled()) return;
  Color color = multiply(image->color, image->control_tint, alpha);
  if (color.a == 0) return;
  Rect r = local_rect(object, image->size);
  Vec2 scale = object->lossy_scale();
  // A bar shrunk to nothing or below is left out, where another image with a negative scale would
  // be drawn mirrored.
  if (image->bar_fill && !(scale.x > 0)) return;
  float w = r.w * std::fabs(scale.x) * pass.k, h = r.h * std::fabs(scale.y) * pass.k;
  Vec2 centre_local{r.x + r.w / 2, r.y + r.h / 2};
  if (image->preserve_aspect && !image->picture.empty()) {
    auto [nw, nh] = pictures_.natural_size(image->picture);
    if (nw > 0 && nh > 0 && w > 0 && h > 0) {
      // The smaller ratio keeps the whole picture inside the box: a 50 by 50 picture in a 200 by
      // 100 box gets a factor of 2 and is drawn 100 by 100, about the same centre.
      float fit = std::min(w / nw, h / nh);
      w = nw * fit;
      h = nh * fit;
    }
  }
  if (w <= 0 || h <= 0) return;
  Vec2 centre = pass.to_output(object->transform_point(centre_local));
  // Skip what lies wholly outside the clip (or the screen).
  if (pass.clip_set) {
    float turn = object->rotation() * kDegToRad;
    float c = std::fabs(std::cos(turn)), s = std::sin(turn);
    s = std::fabs(s);
    // Half the size of the upright box around the turned rectangle: 200 by 100 turned by 90
    // degrees reaches 50 sideways and 100 up and down.
    float hw = 0.5f * (w * c + h * s), hh = 0.5f * (w * s + h * c);
    const PixelRect& clip = *pass.clip_set;
    if (centre.x + hw <= clip.x || centre.x - hw >= clip.x + clip.w || centre.y + hh <= clip.y ||
        centre.y - hh >= clip.y + clip.h) {
      return;
    }
  }
  DrawQuad quad;
  quad.center_x = centre.x;
  quad.center_y = centre.y;
  quad.width = w;
  quad.height = h;
  // Local y runs up and output y runs down, so the turn changes its sign.
  quad.angle = -object->rotation();
  quad.flip_x = scale.x < 0;
  quad.flip_y = scale.y < 0;
  quad.color = color;
  if (image->picture.empty() && std::fmod(std::fabs(quad.angle), 360.0f) == 0) {
    // A plain upright rectangle is a fill: far quicker than stretching a white texture.
    commands_.push_back(
        {nullptr, {}, {centre.x - w / 2, centre.y - h / 2, w, h}, color, pass.clip_set});
    ++draw_count_;
    return;
  }
  auto texture = image->picture.empty() ? white_ : pictures_.get(image->picture, w, h);
  commands_.push_back({texture, quad, {}, {}, pass.clip_set});
  ++draw_count_;
  if (image->flash > 0 && !image->picture.empty()) {
    // The picture twice more, added onto itself: it lights up nearly white, its outline kept.
    quad.additive = true;
    // The flash fades with the image: a flash of 0.5 on an opacity of 200 adds copies at 100.
    // Values above 1 count as 1.
    quad.color = Color{255, 255, 255,
                       static_cast<uint8_t>(std::lround(std::min(image->flash, 1.0f) * color.a))};
    for (int i = 0; i < kFlashCopies; ++i) {
      commands_.push_back({texture, quad, {}, {}, pass.clip_set});
      ++draw_count_;
    }
  }
}

void Graphics::draw_particles(Object* object, Pass& pass, float alpha) {
  Particles* particles = object->get_component<Particles>();
  if (!particles || !particles->enabled() || particles->live() == 0) return;
  // draw() sets the clip before each object's steps, so it can be read here without a check.
  const PixelRect& clip = *pass.clip_set;
  // Matter first, then light: each kind together, so that a renderer changes its state
  // (texture, blending) as seldom as it can.
  for (int kind = 0; kind < 3; ++kind)
    for (const Particle& p : *particles) {
      // Kind 0 is plain squares, 1 ordinary pictures and 2 additive ones. Three passes keep the
      // particles' own order within each kind and need no sorting.
      const int of = p.picture < 0 ? 0 : p.additive ? 2 : 1;
      if (of == kind) draw_particle(p, *particles, pass, alpha, clip);
    }
}

void Graphics::draw_particle(const Particle& p, const Particles& particles, Pass& pass, float alpha,
                             const PixelRect& clip) {
  Color color = Particles::color_at(p);
  color.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * color.a));
  if (color.a == 0) return;
  const Vec2 centre = pass.to_output(p.position);
  // An index beyond the list of pictures falls back to the plain square.
  const bool picture = p.picture >= 0 && static_cast<size_t>(p.picture) < particles.pictures.size();
  if (!picture) {
    // A plain square flipping about its upright axis: a fill, however it tumbles.
    const float h = Particles::size_at(p) * pass.k;
    // The width follows the cosine of the angle: half at 60 degrees, nothing at 90, where the test
    // below drops the square.
    const float w = h * std::fabs(std::cos(p.angle * kDegToRad));
    if (w < 0.5f || h < 0.5f) return;
    const PixelRect r{centre.x - w / 2, centre.y - h / 2, w, h};
    if (r.x + r.w <= clip.x || r.x >= clip.x + clip.w || r.y + r.h <= clip.y ||
        r.y >= clip.y + clip.h)
      return;
    commands_.push_back({nullptr, {}, r, color, pass.clip_set});
    ++draw_count_;
    return;
  }
  const std::string& name = particles.pictures[static_cast<size_t>(p.picture)];
  auto [nw, nh] = pictures_.natural_size(name);
  float across = Particles::size_at(p) * pass.k;
  // Only a particle that changes size goes through size_step; one of constant size asks the cache
  // for the same size anyway.
  if (p.end_size != p.size) across = static_cast<float>(PictureCache::size_step(across));
  float w = across, h = across;
  if (nw > 0 && nh > 0) {
    // The longer side takes the particle's size: a 100 by 50 picture at size 40 becomes 40 by 20.
    if (nw >= nh) {
      h = across * nh / nw;
    } else {
      w = across * nw / nh;
    }
  }
  // The corners lie at most about 0.71 of the longer side from the centre, so this reach covers
  // any turn without working out the angle.
  const float reach = std::max(w, h);
  if (centre.x + reach <= clip.x || centre.x - reach >= clip.x + clip.w ||
      centre.y + reach <= clip.y || centre.y - reach >= clip.y + clip.h)
    return;
  DrawQuad quad;
  quad.center_x = centre.x;
  quad.center_y = centre.y;
  quad.width = w;
  quad.height = h;
  quad.angle = -p.angle;
  quad.color = color;
  quad.additive = p.additive;
  commands_.push_back({pictures_.get(name, w, h), quad, {}, {}, pass.clip_set});
  ++draw_count_;
}

void Graphics::draw_text(Object* object, Pass& pass, float alpha) {
  Text* text = object->get_component<Text>();
  if (!text || !text->enabled() || text->text.empty()) return;
  // The colour is in the text's picture; only its opacity is applied here.
  Color color{255, 255, 255, text->color.a};
  color = multiply(color, Color::white(), alpha);
  if (color.a == 0) return;
  Vec2 scale = object->lossy_scale();
  float sx = std::fabs(scale.x) * pass.k, sy = std::fabs(scale.y) * pass.k;
  // The text is made at its final pixel size, so the letters are not stretched afterwards. Height
  // sets the font size and width the wrapping.
  int pixel_size = static_cast<int>(std::lround(text->font_size * sy));
  if (pixel_size < 1 || sx <= 0) return;
  Rect r = local_rect(object);
  int wrap = r.w > 0 ? static_cast<int>(std::lround(r.w * sx)) : 0;
  auto texture = text->texture(text_, pixel_size, wrap);
  if (!texture) return;
  // The texture is measured in output pixels; dividing by the scale lets it be aligned within the
  // object's own rectangle.
  float tw = texture->width() / sx, th = texture->height() / sy;  // in local units
  int column = 1, row = 1;  // 0 left/upper, 1 centre/middle, 2 right/lower
  switch (text->alignment) {
    case TextAlignment::UpperLeft:
      column = 0, row = 0;
      break;
    case TextAlignment::UpperCenter:
      column = 1, row = 0;
      break;
    case TextAlignment::UpperRight:
      column = 2, row = 0;
      break;
    case TextAlignment::MiddleLeft:
      column = 0, row = 1;
      break;
    case TextAlignment::MiddleCenter:
      column = 1, row = 1;
      break;
    case TextAlignment::MiddleRight:
      column = 2, row = 1;
      break;
    case TextAlignment::LowerLeft:
      column = 0, row = 2;
      break;
    case TextAlignment::LowerCenter:
      column = 1, row = 2;
      break;
    case TextAlignment::LowerRight:
      column = 2, row = 2;
      break;
  }
  // At the left, a text 60 wide in a box starting at -100 gets its centre at -70.
  float cx = column == 0 ? r.x + tw / 2 : column == 1 ? r.x + r.w / 2 : r.x + r.w - tw / 2;
  // Local y runs up, so the upper row is measured down from r.y + r.h.
  float cy = row == 0 ? r.y + r.h - th / 2 : row == 1 ? r.y + r.h / 2 : r.y + th / 2;
  Vec2 centre = pass.to_output(object->transform_point({cx, cy}));
  DrawQuad quad;
  quad.center_x = centre.x;
  quad.center_y = centre.y;
  // The texture's own size is used, one texel to one output pixel. No flip is set, so text stays
  // readable under a negative scale.
  quad.width = static_cast<float>(texture->width());
  quad.height = static_cast<float>(texture->height());
  quad.angle = -object->rotation();
  quad.color = color;
  commands_.push_back({texture, quad, {}, {}, pass.clip_set});
  ++draw_count_;
}

}  // namespace engine
