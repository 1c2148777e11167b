#include "game/battle/fight_hints.h"

#include <algorithm>
#include <string>

#include "game/battle/global_functions.h"
#include "game/battle/ship_movement.h"
#include "game/persistence/settings_file.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "game/rules/scene_kit.h"
#include "game/rules/ship_grid.h"

namespace game {

using engine::Image;
using engine::Object;
using engine::Vec2;
using G = GlobalVariables;
using namespace scene_kit;

namespace {

// The interface's centre is this high above the battle field's bottom edge.
constexpr float kCanvasCentreY = 960;
// A part's hull, and the room a hint keeps from it.
constexpr float kHullHalf = 44;
constexpr float kClearance = 30;
constexpr Vec2 kSteerHintSize{460, 340};
constexpr Vec2 kPrizeHintSize{820, 120};
constexpr int kMostCaughtShown = 6;
constexpr float kCaughtSpacing = 100;

void set_shown(const engine::Ref<Object>& ref, bool shown) {
  if (Object* o = ref.get(); o && o->active_self() != shown) o->set_active(shown);
}

// Marks one hint done in the settings file, at once.
Settings mark_done(bool Settings::*hint) {
  Settings s = settings();
  if (s.*hint) return s;
  s.*hint = true;
  save_settings(s);
  return settings();
}

// The first prize still falling, if any.
const Object* falling_prize(const Object* prizes) {
  if (!prizes) return nullptr;
  for (const Object* p : prizes->children())
    if (!p->destroy_requested() && p->active_self()) return p;
  return nullptr;
}

// This fight's new parts, once the win has put them in storage.
std::vector<std::string> parts_won(size_t before) {
  std::vector<std::string> out;
  const std::vector<int>& at = G::user_new_parts_storage_location;
  for (size_t i = before; i < at.size(); ++i)
    if (at[i] >= 0 && at[i] < static_cast<int>(G::storage.size()))
      out.push_back(G::storage[static_cast<size_t>(at[i])]);
  return out;
}

}  // namespace

const std::vector<float>& FightHints::hint_heights() {
  // Between the ships, above the player's starting place; then higher, in front of the
  // enemy; then at the bottom edge, for a ship steered far up.
  static const std::vector<float> heights = {-130, 250, -800};
  return heights;
}

float FightHints::clear_height(Vec2 size, Box ship, const std::vector<Box>& others) {
  const float margin = kHullHalf + kClearance;
  const Box around_ship{ship.low - Vec2{margin, margin}, ship.high + Vec2{margin, margin}};
  for (float y : hint_heights()) {
    const Box hint{{-size.x / 2, y - size.y / 2}, {size.x / 2, y + size.y / 2}};
    auto meets = [&](const Box& b) {
      return hint.high.x > b.low.x && hint.low.x < b.high.x && hint.high.y > b.low.y &&
             hint.low.y < b.high.y;
    };
    if (!meets(around_ship) && std::none_of(others.begin(), others.end(), meets)) return y;
  }
  return hint_heights().front();
}

void FightHints::visit_refs(engine::RefVisitor& v) {
  v(GF);
  v(steer_hint);
  v(prize_hint);
  v(prize_picture);
  v(caught_parts);
  for (auto& p : caught_pictures)
    v(p);
}

void FightHints::place_clear_of_ship(Object& hint, const std::vector<Box>& others) {
  globalFunctions* gf = GF.get();
  const Object* ship = gf ? gf->PlayerShip.get() : nullptr;
  if (!ship || !hint.rect()) return;
  Vec2 low = ship->position(), high = low;
  for (const Object* part : ship->children()) {
    const Vec2 at = part->position();
    low.x = std::min(low.x, at.x);
    low.y = std::min(low.y, at.y);
    high.x = std::max(high.x, at.x);
    high.y = std::max(high.y, at.y);
  }
  const Vec2 down{0, kCanvasCentreY};
  hint.rect()->anchored_position.y =
      clear_height(hint.rect()->size, {low - down, high - down}, others);
}

void FightHints::start() {
  shown_hints_.reserve(2);
  new_parts_before_ = G::user_new_parts_storage_location.size();
}

void FightHints::update() {
  globalFunctions* gf = GF.get();
  if (!gf) return;
  const bool playing = !G::player_destroyed && !G::level_ended && !G::game_paused;
  // The settings file's flags, read again only while paused (where "Show hints again" can be
  // pressed) and after a hint is done: reading them touches the data folder.
  if (!done_ || G::game_paused) done_ = settings();

  bool steer = false;
  if (!done_->hint_steer_done) {
    const Object* ship = gf->PlayerShip.get();
    const auto* movement = ship ? ship->get_component<ship_movement>() : nullptr;
    if (movement && movement->steered)
      done_ = mark_done(&Settings::hint_steer_done);
    else
      steer = playing && !G::enemy_destroyed;
  }
  set_shown(steer_hint, steer);
  // Kept from frame to frame, so that a frame with hints showing allocates nothing.
  std::vector<Box>& shown_hints = shown_hints_;
  shown_hints.clear();
  if (Object* hint = steer_hint.get(); steer && hint && hint->rect()) {
    place_clear_of_ship(*hint, {});
    const Vec2 at = hint->rect()->anchored_position, half = hint->rect()->size * 0.5f;
    shown_hints.push_back({at - half, at + half});
  }

  bool prize = false;
  if (!done_->hint_prize_done) {
    const Object* falling = falling_prize(gf->Prizes_group.get());
    if (!G::level_temp_storage.empty()) {
      done_ = mark_done(&Settings::hint_prize_done);
    } else if (playing && falling) {
      prize = true;
      // The hint shows the prize as it falls: its part in its rarity's frame.
      Image* picture = prize_picture.get();
      Object* frame = picture ? picture->object()->parent() : nullptr;
      if (Image* f = frame ? frame->get_component<Image>() : nullptr)
        if (const Image* from = falling->get_component<Image>()) f->color = from->color;
      for (const Object* piece : falling->children())
        if (const Image* from = piece->get_component<Image>(); from && picture)
          picture->picture = from->picture;
    }
  }
  set_shown(prize_hint, prize);
  if (Object* hint = prize_hint.get(); prize && hint) place_clear_of_ship(*hint, shown_hints);

  const Object* win = gf->UI_Win.get();
  if (!parts_shown_ && win && win->active_self() && !done_->hint_parts_done) show_caught_parts();
}

void FightHints::show_caught_parts() {
  const std::vector<std::string> caught = parts_won(new_parts_before_);
  if (caught.empty()) return;
  parts_shown_ = true;
  for (size_t i = 0; i < caught_pictures.size(); ++i) {
    Image* image = caught_pictures[i].get();
    if (!image) continue;
    const bool used = i < caught.size();
    image->set_enabled(used);
    if (!used) continue;
    image->picture = "images/" + part_code(caught[i]);
    // The row centred on the panel, however many there are.
    const size_t n = std::min(caught.size(), caught_pictures.size());
    if (Object* o = image->object(); o->rect())
      o->rect()->anchored_position.x =
          kCaughtSpacing * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
  }
  set_shown(caught_parts, true);
  done_ = mark_done(&Settings::hint_parts_done);
}

void build_fight_hints(engine::Scene& scene, Object* canvas, globalFunctions* gf,
                       Object* win_panel) {
  auto* hints = gf->object()->add_component<FightHints>();
  hints->GF = gf;
  auto backdrop = [](Object* hint) {
    hint->add_component<Image>("images/Panel", engine::Color{255, 255, 255, 170})->raycast_target =
        false;
  };
  const float y = FightHints::hint_heights().front();
  Object* steer = element(scene, "Hint_steer", canvas, {0, y}, kSteerHintSize);
  backdrop(steer);
  picture(scene, "Finger", steer, "images/Hint_finger", {0, 45}, {230, 230});
  label(scene, "Text", steer, "Drag to steer", {0, -115}, {440, 90}, 58, kAccent);
  steer->set_active(false);
  hints->steer_hint = steer;

  Object* prize = element(scene, "Hint_prize", canvas, {0, y}, kPrizeHintSize);
  backdrop(prize);
  // A prize as it falls: the part in a frame of its rarity's colour.
  Object* frame = picture(scene, "Prize", prize, "images/Prise_frame", {-335, 0}, {96, 96});
  hints->prize_picture =
      picture(scene, "Part", frame, "images/A0", {0, 0}, {72, 72})->get_component<Image>();
  label(scene, "Text", prize, "Touch a prize to keep it", {55, 0}, {680, 100}, 52, kAccent);
  prize->set_active(false);
  hints->prize_hint = prize;

  if (!win_panel) return;
  // Between the stars and the panel's buttons: the parts, and the way to the editor.
  Object* row = element(scene, "Caught_parts", win_panel, {0, -180}, {900, 160});
  for (int i = 0; i < kMostCaughtShown; ++i) {
    Object* part = picture(scene, "Caught_" + std::to_string(i), row, "images/A0",
                           {kCaughtSpacing * static_cast<float>(i), 36}, {86, 86});
    hints->caught_pictures.emplace_back(part->get_component<Image>());
  }
  picture(scene, "Editor", row, "images/Icon_editor", {-370, -48}, {50, 50});
  label(scene, "Text", row, "New parts! Fit them in the ship editor", {30, -48}, {760, 50}, 32,
        kTextColor);
  row->set_active(false);
  hints->caught_parts = row;
}

}  // namespace game
