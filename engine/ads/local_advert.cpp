#include "engine/ads/local_advert.h"

#include <cmath>
#include <string>

#include "engine/core/hand_over.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#ifndef GRIDFLEET_NO_THREADS
#include <thread>
#endif

namespace engine::ads {
namespace {

// Above every canvas a scene sorts on its own.
constexpr int kScreenOrder = 30000;

constexpr Color kBackdrop{16, 20, 44, 255};
constexpr Color kBand{255, 196, 64, 255};
constexpr Color kCard{34, 42, 86, 255};
constexpr Color kCloseColor{70, 78, 120, 255};
constexpr Color kLight{236, 240, 255, 255};
constexpr Color kDim{160, 170, 205, 255};

Object* box(Scene& scene, const char* name, Object* parent, Vec2 at, Vec2 size) {
  Object* o = scene.create_ui_object(name, parent);
  o->rect()->size = size;
  o->rect()->anchored_position = at;
  return o;
}

Text* words(Scene& scene, const char* name, Object* parent, const std::string& text, Vec2 at,
            Vec2 size, int font_size, Color color) {
  return box(scene, name, parent, at, size)->add_component<Text>(text, font_size, color);
}

}  // namespace

void LocalAdvert::visit_refs(RefVisitor& v) {
  v(screen_);
  v(countdown_);
  v(seconds_);
}

// finish() stores the frame as close() does, so an advert watched to its end also counts as
// showing for the rest of that frame.
bool LocalAdvert::showing() const {
  return state_ == State::Showing || closed_in_frame_ == Time::frame_count();
}

void LocalAdvert::update() {
  const float dt = Time::delta();
  if (state_ == State::Loading) {
    loading_ += dt;
    // The delay must be exceeded, not just reached: with load_seconds 1.5 and frames of 0.5 s, the
    // third update stops at 1.5 and the fourth loads.
    if (loading_ > load_seconds) {
      state_ = State::Loaded;
      Log::info("Rewarded advert loaded: " + unit_id);
    }
    return;
  }
  if (state_ != State::Showing) return;
  // Read before the countdown moves, so a back press in the very frame the time would run out
  // still closes without a reward.
  if (Input::back_pressed()) {
    close();
    return;
  }
  remaining_ -= dt;
  if (remaining_ <= 0) {
    finish();
    return;
  }
  refresh_countdown();
}

void LocalAdvert::show() {
  if (state_ != State::Loaded) return;
  state_ = State::Showing;
  remaining_ = watch_seconds;
  // The screen comes first because refresh_countdown() writes through the refs set there; the
  // other way round, the texts would stay empty until the next update().
  build_screen();
  refresh_countdown();
}

void LocalAdvert::close() {
  // Makes a second close, or one after the end was reached, do nothing, so Watched is never
  // overwritten.
  if (state_ != State::Showing) return;
  state_ = State::Closed;
  closed_in_frame_ = Time::frame_count();
  Log::info("Rewarded advert closed before the end: no reward");
  take_screen_down();
}

void LocalAdvert::finish() {
  state_ = State::Watched;
  closed_in_frame_ = Time::frame_count();
  remaining_ = 0;
  take_screen_down();
  Log::info("Rewarded advert watched to the end");
  // Reached at most once per advert, with state and screen already settled. The thread gets copies
  // of the callback and reward, and join() holds this frame until the report returns.
  if (!report) return;
#ifdef GRIDFLEET_NO_THREADS
  report(reward);
#else
  // A real provider reports from a thread of its own; this one does too, so the game's side
  // takes the same path through the hand-over.
  std::thread([r = report, w = reward] { r(w); }).join();
#endif
}

void LocalAdvert::take_screen_down() {
  if (Object* s = screen_.get()) {
    s->set_active(false);
    s->scene().destroy(s);
  }
}

void LocalAdvert::refresh_countdown() {
  // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1; update() finishes at 0 or below, so it
  // never refreshes the text to 0.
  const int left = static_cast<int>(std::ceil(remaining_));
  if (Text* t = countdown_.get()) t->text = "Reward in " + std::to_string(left) + " s";
  if (Text* t = seconds_.get()) t->text = std::to_string(left);
}

void LocalAdvert::build_screen() {
  Scene& scene = object()->scene();
  const Camera& camera = scene.camera();
  const Vec2 size{camera.half_width() * 2, camera.half_height * 2};

  Object* screen = scene.create_ui_object("LocalAdvert_Screen");
  auto* canvas = screen->add_component<Canvas>();
  canvas->override_sorting = true;
  canvas->sorting_order = kScreenOrder;
  screen->rect()->set_size(size.x, size.y);
  screen->set_position(camera.position);
  // Catches every pointer hit: nothing under the advert answers while it is up.
  screen->add_component<Image>("", kBackdrop);
  screen_ = screen;

  // Distances from the screen's centre to its edges: for a height of 1920, top is 960 and the band
  // lies at 630, which is 330 below the upper edge.
  const float top = size.y / 2, right = size.x / 2;
  box(scene, "LocalAdvert_Band", screen, {0, top - 330}, {size.x, 10})
      ->add_component<Image>("", kBand)
      ->raycast_target = false;
  words(scene, "LocalAdvert_Title", screen, "ADVERT", {0, top - 240}, {size.x, 140}, 96, kBand);
  words(scene, "LocalAdvert_Body", screen,
        "A stand-in rewarded advert from the local advert provider. Watch it to the end to "
        "earn the reward.",
        {0, top - 520}, {size.x - 160, 260}, 46, kLight);

  Object* card = box(scene, "LocalAdvert_Card", screen, {0, -40}, {560, 560});
  card->add_component<Image>("", kCard)->raycast_target = false;
  seconds_ = words(scene, "LocalAdvert_Seconds", card, "", {0, 0}, {560, 560}, 260, kLight);
  countdown_ =
      words(scene, "LocalAdvert_Countdown", screen, "", {0, -420}, {size.x, 120}, 64, kBand);
  words(scene, "LocalAdvert_Unit", screen, "Advert unit: " + unit_id, {0, -top + 120},
        {size.x - 80, 80}, 32, kDim);

  Object* close_button =
      box(scene, "LocalAdvert_Close", screen, {right - 150, top - 90}, {240, 110});
  close_button->add_component<Image>("", kCloseColor);
  words(scene, "Text", close_button, "Close", {0, 0}, {240, 110}, 46, kLight);
  // The button belongs to the separate screen object, so its listener holds a Ref rather than a
  // bare this, and does nothing if the advert has gone first.
  Ref<LocalAdvert> me(this);
  close_button->add_component<Button>()->on_click.add_listener([me] {
    if (LocalAdvert* a = me.get()) a->close();
  });
}

}  // namespace engine::ads
