/*
 * Builds the level map and runs the start panel that opens from it. On start the player's ship is
 * measured and one button per level is cloned from a template; each click carries its level and
 * new part into show_start_level_ui, which fills the panel from that level's parts list. The
 * arrows reach other levels by invoking those same clicks. GlobalVariables::level is the current
 * level shared by all of this, and the parts lists have to be read before the buttons are made.
 */
#include "game/frontend/global_levels.h"

#include <optional>
#include <string_view>
#include <unordered_set>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "game/rules/boss_levels.h"
#include "game/rules/global_variables.h"
#include "game/rules/number_text.h"
#include "game/rules/object_names.h"
#include "game/rules/part_table.h"

namespace game {

using engine::Color;
using engine::Image;
using engine::Object;
using engine::Text;

namespace {

// Lives as long as the program, so level_list can return a reference to it for a level without a
// list.
const std::vector<std::string> kNoParts;

// The level list of a level, empty when it was never read.
const std::vector<std::string>& level_list(int level) {
  const auto& lists = GlobalVariables::enemy_levels_parts;
  if (level < 0 || level >= static_cast<int>(lists.size())) return kNoParts;
  const auto& list = lists[static_cast<size_t>(level)];
  return list ? *list : kNoParts;
}

// Tells a list that was never read from one that was read and is empty, which level_list does not.
bool level_list_present(int level) {
  const auto& lists = GlobalVariables::enemy_levels_parts;
  return level >= 0 && level < static_cast<int>(lists.size()) &&
         lists[static_cast<size_t>(level)].has_value();
}

void set_text(const engine::Ref<Text>& ref, std::string content) {
  if (Text* t = ref.get()) t->text = std::move(content);
}

void set_shown(const engine::Ref<Object>& ref, bool shown) {
  if (Object* o = ref.get()) o->set_active(shown);
}

void set_color(const engine::Ref<Image>& ref, Color c) {
  if (Image* i = ref.get()) i->color = c;
}

// Null when the child or its Image is absent, so a tile or button may lack a decoration.
Image* child_image(Object& parent, std::string_view name) {
  Object* child = parent.find_child(name);
  return child ? child->get_component<Image>() : nullptr;
}

Text* child_text(Object& parent, std::string_view name) {
  Object* child = parent.find_child(name);
  return child ? child->get_component<Text>() : nullptr;
}

// The tile fields in the start panel's order, each with the part the part table puts there.
using TileField = engine::SceneRef<Image> Global_Levels::*;
// Each part picks its field by its tile number, so `fields` has to be in tile number order, while
// the result follows the order of tile_parts().
template <size_t N>
std::vector<Global_Levels::PartTile> tiles_in_panel_order(const TileField (&fields)[N]) {
  static_assert(N == part_table::kTileCount, "a field for every tile of the part table");
  std::vector<Global_Levels::PartTile> tiles;
  for (const PartDefinition* part : tile_parts())
    tiles.push_back({fields[*part->tile], PartCode(*part), part->code()});
  return tiles;
}

constexpr Color kStrongerBar{34, 106, 38, 255};
constexpr const char* kBossButtonPicture = "images/Button_level_boss";
constexpr Color kWeakerBar{115, 44, 40, 255};

}  // namespace

const std::vector<Global_Levels::PartTile>& Global_Levels::part_tiles() {
  using G = Global_Levels;
  // A field's position here is its tile number in the part table; swapping two entries would show
  // each part on the other's tile. The list is built on the first call and holds member pointers,
  // not images, so it serves any instance.
  static const std::vector<PartTile> tiles = tiles_in_panel_order(
      {&G::EnemyShip, &G::ShipGunA0, &G::ShipGunA1, &G::ShipGunA2, &G::ShipGunA3, &G::ShipGunA4,
       &G::ShipGunB0, &G::ShipGunB1, &G::ShipGunB2, &G::ShipGunB3, &G::ShipGunB4,
       &G::DefenceBlockD0, &G::ActiveDefenceBlockE0, &G::ActiveDefenceBlockE1,
       &G::ActiveDefenceBlockE2, &G::AntiLazerC0, &G::AntiLazerC1, &G::HealerH0});
  return tiles;
}

void Global_Levels::start() {
  if (!GlobalVariables::game_started) {
    engine::Log::info("game_started = false");
    // The first visit shows the bare map, since add_levels_buttons opens a panel by itself only
    // while this flag is set.
    run_show_start_level_ui = false;
    GlobalVariables::game_started = true;
  }
  // Level 1 stands for the whole set: the lists feed the new-part badges, the counts and the
  // enemy's figures, so they are needed before any button is made.
  if (!level_list_present(1)) GlobalVariables::Update_enemy_levels_parts();
  // The player's ship is measured before the buttons, which may open a start panel by
  // itself: its verdict then weighs the ship as it is, not the values the ship editor left
  // behind for edits that were never saved.
  update_player_ship_info();
  add_levels_buttons();
  if (GlobalVariables::next_scene == kScenePlay) {
    // A restart asked for in a fight: straight on to the fight, with the level unchanged.
    GlobalVariables::next_scene = "";
    // The request was cleared first, otherwise the next visit to the map would jump into the fight
    // again.
    engine::Runtime::get().load_scene(kScenePlay);
  }
  show_user_has_new_part();
  set_parts_name();
}

void Global_Levels::update() {
  if (!engine::Input::back_pressed()) return;
  // Back closes an open start panel first, and only a second press leaves for the main scene.
  if (Object* panel = start_level_ui.get(); panel && panel->active_self()) {
    hide_start_level_ui();
  } else {
    GoToMain();
  }
}

void Global_Levels::add_levels_buttons() {
  engine::Button* template_button = BTN_Level_template.get();
  Object* group = Levels_group.get();
  Object* content = ScrollViewContent.get();
  if (!template_button || !group || !content || !template_button->object()->rect() ||
      !content->rect()) {
    engine::Log::misuse("The level select is missing its level button template or map");
    return;
  }
  const Object& tmpl = *template_button->object();
  const float w = tmpl.rect()->width();
  const float h = tmpl.rect()->height();
  // Rows lie five of these units apart: a template 120 high gives u = 10 and a row step of 50. The
  // column step s depends on the width in the same way.
  const float u = h / 12;
  const float s = w / 2.5f;
  const int level_last = GlobalVariables::level_last;

  engine::RectTransform& content_rect = *content->rect();
  // Counts whole rows of five with 45 percent to spare: 100 levels give a height of 145 units.
  content_rect.set_size(content_rect.width(), u * static_cast<float>(level_last / 5) * 5 * 1.45f);
  row_unit_ = u;
  // Recorded before any scrolling, because scroll_map_to puts the group back to this place.
  if (group->rect()) levels_group_home_ = group->rect()->anchored_position;
  // On the first visit of a process `level` is still 0: the map opens at the player's
  // progress, not at level 1.
  scroll_map_to(GlobalVariables::level == 0 ? GlobalVariables::level_max : GlobalVariables::level);
  const float cw = content_rect.width();

  // Filled in ascending level order, so a cell counts as new only in the first level whose list
  // has it.
  std::unordered_set<std::string> seen;
  float y = 0;
  for (int n = 1; n <= level_last; ++n) {
    const int c = (n - 1) % 5;
    // y is set at the first button of a row and kept for the other four: levels 6 to 10 all lie at
    // 6u.
    if (c == 0) y = u * static_cast<float>(n);

    Object* clone = group->scene().instantiate(tmpl, {0, 0}, 0, group);
    clone->set_local_scale(tmpl.local_scale());
    clone->set_name("BTN_level_" + std::to_string(n));
    if (clone->rect()) {
      // The first column starts three quarters of a step right of -cw/2. Level 7 has c = 1, which
      // gives x = 1.75s - cw/2 and y = 6u.
      clone->rect()->anchored_position = {s * static_cast<float>(c) - (cw / 2 - 0.75f * s), y};
    }
    if (Text* label = clone->get_component_in_children<Text>()) label->text = std::to_string(n);
    if (is_boss_level(n)) {
      // A boss level's button has a look of its own.
      if (Image* face = clone->get_component<Image>()) face->picture = kBossButtonPicture;
      if (Image* mark = child_image(*clone, "Boss")) mark->set_enabled(true);
    }

    std::string new_part;
    for (const std::string& cell : level_list(n)) {
      // When a level brings several new cells, the last one in its list is kept.
      if (seen.insert(cell).second) new_part = cell;
    }
    // On level 1 every cell is a first, so a badge there would say nothing.
    if (n >= 2 && !new_part.empty()) {
      const char* badge = GlobalVariables::level_max < n ? "NewPart_unknown" : "NewPart_saw";
      if (Image* image = child_image(*clone, badge)) image->set_enabled(true);
    }

    engine::Button* button = clone->get_component<engine::Button>();
    if (button) {
      SetButtonOnClickAnswer(*button, n, new_part);
      // Levels beyond the player's progress keep their listener but cannot be pressed, and they
      // show no stars.
      if (GlobalVariables::level_max < n) {
        button->set_interactable(false);
      } else {
        button->set_interactable(true);
        mark_level_stars(*clone, n);
      }
    }
    clone->set_active(true);
  }

  // Done after the map was scrolled and before the panel may open, so the code below and the
  // arrows work with a real level.
  if (GlobalVariables::level == 0) GlobalVariables::level = GlobalVariables::level_max;

  if (GlobalVariables::level_max > level_last) {
    if (engine::Button* under = Under_const.get()) {
      Object* o = under->object();
      // y still holds the last row's height on the map, so this object lands just beyond it.
      if (o->rect()) o->rect()->anchored_position = {0, y + o->rect()->height()};
      o->set_active(true);
    }
  }

  // After the last level is won, level_max and with it `level` can be past level_last, where no
  // button exists to click.
  if (run_show_start_level_ui && GlobalVariables::level <= level_last) {
    click_level_button(GlobalVariables::level);
  }
}

void Global_Levels::mark_level_stars(Object& button, int n) {
  const std::vector<int>& stars = GlobalVariables::levels_stars;
  if (n < 0 || n >= static_cast<int>(stars.size())) return;
  const int v = stars[static_cast<size_t>(n)];
  // The value is a count: 2 switches on Star_1 and Star_2 and leaves Star_3 as the template has
  // it.
  for (int k = 1; k <= 3; ++k) {
    if (v < k) continue;
    Object* star = button.find_child("Star_" + std::to_string(k));
    if (engine::Toggle* toggle = star ? star->get_component<engine::Toggle>() : nullptr) {
      toggle->set_is_on(true);
    }
  }
}

void Global_Levels::SetButtonOnClickAnswer(engine::Button& button, int level,
                                           const std::string& new_part) {
  // The listener holds a Ref and its own copy of new_part, so a click after this component is gone
  // does nothing and the caller's string need not outlive the loop.
  engine::Ref<Global_Levels> self(this);
  button.on_click.add_listener([self, level, new_part] {
    if (Global_Levels* levels = self.get()) levels->show_start_level_ui(level, new_part);
  });
}

void Global_Levels::scroll_map_to(int level) {
  Object* content = ScrollViewContent.get();
  if (!content || !content->rect()) return;
  // Integer division drops the fraction towards zero: levels 6 to 14 give 0, level 23 gives 2 and
  // moves the map by ten units, and levels 1 to 5 give -1, a row the other way.
  const int q = (level - 10) / 5;
  content->rect()->anchored_position.y = -row_unit_ * 5 * static_cast<float>(q);
  Object* view = content->parent();
  engine::ScrollView* scroll = view ? view->get_component<engine::ScrollView>() : nullptr;
  Object* group = Levels_group.get();
  // Until the scroll view has started, as when the map is first built, setting the content's
  // position is all that is done.
  if (!scroll || !scroll->started() || !group || !group->rect()) return;
  group->rect()->anchored_position = levels_group_home_;
  scroll->scroll_by({0, 0});  // moves nothing, keeps the rows within the map
}

void Global_Levels::click_level_button(int level) {
  Object* group = Levels_group.get();
  // Depends on the names given in add_levels_buttons; a level without a button is ignored.
  Object* o = group ? group->find_child("BTN_level_" + std::to_string(level)) : nullptr;
  engine::Button* button = o ? o->get_component<engine::Button>() : nullptr;
  if (button) button->on_click.invoke();
}

void Global_Levels::show_user_has_new_part() {
  if (Image* badge = user_has_new_part.get())
    badge->set_enabled(GlobalVariables::user_has_new_part);
}

void Global_Levels::update_player_ship_info() {
  std::vector<std::string> parts;
  const ShipGrid& grid = GlobalVariables::PlayerShipParts;
  for (int y = 0; y < GlobalVariables::ShipMaxSizeY; ++y) {
    for (int x = 0; x < GlobalVariables::ShipMaxSizeX; ++x) {
      // The loops run over the largest ship size, so a smaller grid is checked for each place.
      // Cells of three spaces are empty and are left out of the power and defence sums.
      if (grid.contains(y, x) && grid(y, x) != "   ") parts.push_back(grid(y, x));
    }
  }
  GlobalVariables::PlayerShipFirePower = GlobalVariables::Get_ship_power(parts);
  GlobalVariables::PlayerShipDefence = GlobalVariables::Get_ship_defence(parts);
  set_text(TXT_player_ship_power, float_text(GlobalVariables::PlayerShipFirePower));
  set_text(TXT_player_ship_defence, float_text(GlobalVariables::PlayerShipDefence));
}

void Global_Levels::set_parts_name() {
  for (const PartTile& t : part_tiles()) {
    Image* tile = (this->*t.tile).get();
    if (!tile) continue;
    if (Text* name = child_text(*tile->object(), "name"))
      name->text = GlobalVariables::GetPartName(t.part.type(), t.part.level());
  }
}

// Runs for a click on the map and for the arrows alike, so it must reset whatever the previous
// level left in the panel. The backgrounds are whitened before the tiles are filled, because
// update_part_detail colours only those of parts the level has.
void Global_Levels::show_start_level_ui(int level, const std::string& new_part) {
  GlobalVariables::level = level;
  set_text(start_level_ui_title, "Level " + std::to_string(level));
  set_shown(start_level_ui, true);
  set_shown(boss_marker, is_boss_level(level));
  update_enemy_ship_info(level);
  set_parts_bg_color();
  for (const PartTile& t : part_tiles()) {
    if (Image* tile = (this->*t.tile).get()) update_part_detail(*tile, t.code, new_part, level);
  }
}

void Global_Levels::update_enemy_ship_info(int level) {
  const std::vector<std::string>& list = level_list(level);
  const float p = GlobalVariables::Get_ship_power(list);
  const float d = GlobalVariables::Get_ship_defence(list);
  set_text(TXT_enemy_ship_power, float_text(p));
  set_text(TXT_enemy_ship_defence, float_text(d));
  // A tie counts for the player.
  const bool enemy =
      p + d > GlobalVariables::PlayerShipFirePower + GlobalVariables::PlayerShipDefence;
  // An enemy with 30 + 20 against a player with 25 + 25 is not greater, so the player's bar gets
  // kStrongerBar.
  set_color(Enemy_Ship_power, enemy ? kStrongerBar : kWeakerBar);
  set_color(Player_Ship_power, enemy ? kWeakerBar : kStrongerBar);
  set_shown(player_stronger, !enemy);
  set_shown(enemy_stronger, enemy);
}

void Global_Levels::set_parts_bg_color() {
  for (const PartTile& t : part_tiles()) {
    Image* tile = (this->*t.tile).get();
    Object* parent = tile ? tile->object()->parent() : nullptr;
    if (Image* bg = parent ? parent->get_component<Image>() : nullptr) bg->color = Color::white();
  }
}

void Global_Levels::update_part_detail(Image& tile, const std::string& code,
                                       const std::string& new_part, int level) {
  Object& o = *tile.object();
  Image* new_mark = child_image(o, "New");
  // Cleared before the early return below, so a mark from the level shown before cannot stay on.
  if (new_mark) new_mark->set_enabled(false);
  Text* name = child_text(o, "name");
  Text* amount = child_text(o, "amount");

  const int k = count_parts(level_list(level), code);
  if (k < 1) {
    // Only the components are disabled and the tile object stays active, so the next level that
    // has the part can switch them on again.
    tile.set_enabled(false);
    if (name) name->set_enabled(false);
    if (amount) amount->text = "";
    return;
  }
  tile.set_enabled(true);
  if (name) name->set_enabled(true);
  if (amount) amount->text = "x" + std::to_string(k);

  if (const std::optional<PartCode> part = PartCode::of_entry(code)) {
    const std::string rarity = GlobalVariables::getPriseRarity(part->type(), part->level());
    const auto colour = GlobalVariables::prise_rarity_color.find(rarity);
    Object* parent = o.parent();
    Image* bg = parent ? parent->get_component<Image>() : nullptr;
    // A rarity without an entry in the colour table leaves the background white.
    if (bg && colour != GlobalVariables::prise_rarity_color.end()) {
      const RarityColor& c = colour->second;
      bg->color = {c.r, c.g, c.b, c.a};
    }
  }

  // new_part is a whole list entry, so the tile's code is searched for within it. Level 1 gets no
  // mark, as on the map.
  if (level >= 2 && new_part.find(code) != std::string::npos && new_mark) {
    new_mark->set_enabled(true);
  }
}

// Counts entries that contain the code anywhere, each at most once: three entries of which two
// contain it give 2.
int Global_Levels::count_parts(const std::vector<std::string>& list, const std::string& code) {
  int k = 0;
  for (const std::string& entry : list) {
    if (entry.find(code) != std::string::npos) ++k;
  }
  return k;
}

void Global_Levels::show_next_level() {
  // Stops at both the last level and the player's progress, so the arrow cannot open a locked
  // level.
  if (GlobalVariables::level < GlobalVariables::level_last &&
      GlobalVariables::level < GlobalVariables::level_max) {
    ++GlobalVariables::level;
    // Going through the button's click refills the panel with the new part that was worked out for
    // that level.
    click_level_button(GlobalVariables::level);
    follow_on_close_ = true;
  }
}

void Global_Levels::show_prev_level() {
  // Level 2 is the lowest that can step back, so the arrow ends at level 1.
  if (GlobalVariables::level >= 2) {
    --GlobalVariables::level;
    click_level_button(GlobalVariables::level);
    follow_on_close_ = true;
  }
}

void Global_Levels::hide_start_level_ui() {
  set_shown(start_level_ui, false);
  // The arrows went on to another level: the map follows to it.
  if (follow_on_close_) scroll_map_to(GlobalVariables::level);
  follow_on_close_ = false;
}

void Global_Levels::start_play_level() {
  engine::Runtime::get().load_scene(kScenePlay);
}

void Global_Levels::GoToShipEditor() {
  engine::Runtime::get().load_scene(kSceneShipEditor);
}

void Global_Levels::GoToMain() {
  engine::Runtime::get().load_scene(kSceneMain);
}

}  // namespace game
