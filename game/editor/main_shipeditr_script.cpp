#include "game/editor/main_shipeditr_script.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"
#include "game/editor/drag_drop.h"
#include "game/editor/item_slot.h"
#include "game/editor/level_builder_rules.h"
#include "game/editor/placement_rules.h"
#include "game/editor/rotation_rules.h"
#include "game/persistence/save_and_load.h"
#include "game/rules/global_variables.h"
#include "game/rules/number_text.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"
#include "game/rules/ship_objects.h"

namespace game {

using engine::Object;

namespace {

// A part lies on its slot as large as the slot allows with this margin all round: thumb-sized
// on the ship and in storage, smaller in the level builder's tight grid.
constexpr float kPartMargin = 6;

void fit_to_slot(Object& part, const Object& slot) {
  const engine::RectTransform* p = part.rect();
  const engine::RectTransform* s = slot.rect();
  if (!p || !s || p->width() <= 0) return;
  const float scale = (std::min(s->width(), s->height()) - 2 * kPartMargin) / p->width();
  if (scale > 0) part.set_local_scale({scale, scale});
}

constexpr float kInfoDelay = 0.2f;
constexpr float kErrorSeconds = 3.0f;
constexpr engine::Color kNoRarity{120, 140, 190, 255};
constexpr engine::Color kMessageColor{200, 230, 255, 255};
constexpr engine::Color kMessageErrorColor{255, 130, 110, 255};

inline constexpr const char* kShipNeedsOneBase = "The ship must have exactly one base";

void show(const engine::Ref<Object>& o, bool shown) {
  if (Object* obj = o.get()) obj->set_active(shown);
}

void set_text(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (engine::Text* txt = t.get()) txt->text = text;
}

engine::Color rarity_color(const std::string& rarity) {
  const auto& colors = GlobalVariables::prise_rarity_color;
  const auto found = colors.find(rarity);
  if (found == colors.end()) return kNoRarity;
  return {found->second.r, found->second.g, found->second.b, found->second.a};
}

std::string dash_unless_positive(float value, bool as_float) {
  if (!(value > 0)) return "-";
  return as_float ? float_text(value) : std::to_string(static_cast<int>(value));
}

engine::Image* new_mark(Object& part) {
  Object* mark = part.find_child("New");
  return mark ? mark->get_component<engine::Image>() : nullptr;
}

}  // namespace

Main_ShipEditr_Script::Main_ShipEditr_Script() {
  operation("update_ship_info", &Main_ShipEditr_Script::update_ship_info);
  operation("reset_error", &Main_ShipEditr_Script::reset_error);
}

void Main_ShipEditr_Script::start() {
  load_save_when_first();
  GlobalVariables::user_has_new_part = false;
  create_parts();
  show_admin_builder();
  CreateShip();
  load_storage();
  update_Dropdown_Level();
  invoke("update_ship_info", kInfoDelay);

  if (engine::Dropdown* chooser = Dropdown_Level.get()) {
    engine::Ref<Main_ShipEditr_Script> self(this);
    chooser->on_value_changed.add_listener([self](int) {
      if (Main_ShipEditr_Script* se = self.get(); se && se->enemy_mode) se->loadLevel();
    });
  }
  ship_history_.reset(capture_ship());
  refresh_history_buttons();
}

void Main_ShipEditr_Script::update() {
  // Nothing changes under a part that is being carried.
  if (engine::EventSystem::get().dragging()) return;
  if (engine::Input::shortcut_pressed('z')) undo();
  if (engine::Input::shortcut_pressed('y')) redo();
  if (engine::Input::back_pressed()) {
    if (engine::Dropdown* d = Dropdown_Level.get(); d && d->is_expanded()) return;
    if (enemy_mode) {
      hide_Builder_options();
    } else {
      GoToLevelSelect();
    }
  }
}

void Main_ShipEditr_Script::load_save_when_first() {
  // The level select and the main menu read the save file when the game has not started;
  // every way here leads through them, unless the editor is the first scene of the run.
  // Then the save is read here, and the game counts as started, so that the level select
  // this editor leads to keeps the ship saved here rather than reading the file over it.
  if (GlobalVariables::game_started) return;
  save_and_load loader;
  if (loader.LoadFile()) engine::Log::info("Load file");
  GlobalVariables::game_started = true;
}

// ---- part objects ----

void Main_ShipEditr_Script::dress_part(Object& part, const std::string& code) {
  const std::string type = code.substr(0, 1);
  const int level = level_digit_value(code);
  if (Object* picture = part.find_child("part_image")) {
    if (auto* image = picture->get_component<engine::Image>()) image->picture = "images/" + code;
  }
  const engine::Color color = rarity_color(GlobalVariables::getPriseRarity(type, level));
  if (auto* own = part.get_component<engine::Image>()) own->color = color;
  if (Object* bg = part.find_child("part_bg")) {
    if (auto* image = bg->get_component<engine::Image>())
      image->color = {color.r, color.g, color.b, image->color.a};
  }
}

void Main_ShipEditr_Script::create_parts() {
  Object* tmpl = Part_template.get();
  Object* group = parts.get();
  if (!tmpl || !group) return;
  for (const auto& [key, record] : GlobalVariables::ShipParts_attr) {
    for (int n = 0; n < record.level_count(); ++n) {
      Object* part = scene().instantiate(*tmpl, tmpl->position(), tmpl->rotation(), group);
      part->set_name(key + std::to_string(n));
      dress_part(*part, part->name());
    }
  }
}

void Main_ShipEditr_Script::CreateShip() {
  if (Object* group = parts_player.get())
    build_ship_objects(*group, GlobalVariables::PlayerShipParts, part_options(kTagPlayer));
}

ShipObjectsOptions Main_ShipEditr_Script::part_options(std::string_view slot_type) {
  // Every part lies on its slot as AddPart makes it.
  ShipObjectsOptions options;
  options.ship_name = slot_type == kTagPlayer ? kShipPlayer : kShipEnemy;
  options.make_part = [this, type = std::string(slot_type)](Object&, const ShipCellLayout& cell,
                                                            engine::Vec2) {
    return AddPart(type, cell.y, cell.x, cell.cell);
  };
  return options;
}

void Main_ShipEditr_Script::show_enemy_cells(const std::vector<LevelCell>& cells) {
  EnemyShipGrid grid(kEnemyGridSize, kEnemyGridSize, std::nullopt);
  for (const LevelCell& c : cells)
    if (grid.contains(c.y, c.x)) grid(c.y, c.x) = c.code;
  if (Object* group = parts_enemy.get()) build_ship_objects(*group, grid, part_options(kTagEnemy));
}

void Main_ShipEditr_Script::load_storage() {
  auto& marks = GlobalVariables::user_new_parts_storage_location;
  const std::vector<std::string>& storage = GlobalVariables::storage;
  storage_set_aside_.clear();
  set_aside_new_marks_.clear();
  std::vector<int> waiting_marks;
  for (size_t i = 0; i < storage.size(); ++i) {
    const int index = static_cast<int>(i);
    const bool marked = std::find(marks.begin(), marks.end(), index) != marks.end();
    Object* shown =
        index < kStorageSlots ? AddPart(std::string(kTagStorage), index, 0, storage[i]) : nullptr;
    if (shown) continue;
    // Kept as it is for the save to put back, new mark and all.
    if (marked) {
      set_aside_new_marks_.push_back(static_cast<int>(storage_set_aside_.size()));
      waiting_marks.push_back(index);
    }
    storage_set_aside_.push_back(storage[i]);
  }
  if (!storage_set_aside_.empty())
    engine::Log::info("Storage: " + std::to_string(storage_set_aside_.size()) +
                      " parts kept that the editor does not show");
  // Shown marks have been seen; the marks of parts not shown wait for a visit that shows them.
  marks = waiting_marks;
}

Object* Main_ShipEditr_Script::getShipPart(const std::string& partType,
                                           const std::string& partLevel) {
  Object* group = parts.get();
  return group ? group->find_child(partType + partLevel) : nullptr;
}

Object* Main_ShipEditr_Script::get_player_square(int y, int x) {
  Object* group = slots_player.get();
  return group ? group->find_child(grid_slot_name(y, x)) : nullptr;
}

Object* Main_ShipEditr_Script::get_enemy_square(int y, int x) {
  Object* group = slots_enemy.get();
  return group ? group->find_child(grid_slot_name(y, x)) : nullptr;
}

Object* Main_ShipEditr_Script::get_storage_square(int i) {
  if (i > kStorageSlots - 1 || i < 0) return nullptr;
  Object* group = slots_storage.get();
  return group ? group->find_child(storage_slot_name(i)) : nullptr;
}

Object* Main_ShipEditr_Script::get_builder_square(int i) {
  Object* group = slots_builder.get();
  return group ? group->find_child(builder_slot_name(i)) : nullptr;
}

Object* Main_ShipEditr_Script::AddPart(const std::string& slot_type, int y, int x,
                                       const std::string& part) {
  // A text that is no cell code has no template and no direction: it is not drawn.
  if (part.size() != 3) {
    engine::Log::error("Error: \"" + part + "\" is not a part code");
    return nullptr;
  }
  const std::string type = part.substr(0, 1);
  const int level = level_digit_value(part);
  Object* tmpl = getShipPart(type, std::to_string(level));
  if (!tmpl) {
    engine::Log::error("Error: no part " + part.substr(0, 2));
    return nullptr;
  }
  Object* slot = nullptr;
  Object* group = nullptr;
  std::string name;
  if (slot_type == kTagPlayer) {
    slot = get_player_square(y, x);
    group = parts_player.get();
    name = part_object_name(kShipPlayer, part, y, x);
  } else if (slot_type == kTagEnemy) {
    slot = get_enemy_square(y, x);
    group = parts_enemy.get();
    name = part_object_name(kShipEnemy, part, y, x);
  } else {
    slot = get_storage_square(y);
    group = parts_storage.get();
    name = storage_object_name(part, y);
  }
  if (!slot || !group) {
    engine::Log::info("Error: get_xxx_square is null");
    return nullptr;
  }
  Object* clone = scene().instantiate(
      *tmpl, slot->position(), static_cast<float>(game::get_angle(part.substr(2, 1))), group);
  clone->set_tag(slot_type == kTagPlayer || slot_type == kTagEnemy ? slot_type
                                                                   : std::string(kTagStorage));
  clone->set_name(name);
  if (slot_type != kTagPlayer && slot_type != kTagEnemy) {
    const auto& marks = GlobalVariables::user_new_parts_storage_location;
    if (std::find(marks.begin(), marks.end(), y) != marks.end()) {
      if (engine::Image* mark = new_mark(*clone)) mark->set_enabled(true);
    }
  }
  clone->set_local_scale({1, 1});
  return clone;
}

std::vector<Object*> Main_ShipEditr_Script::live_parts(Object* group) {
  std::vector<Object*> live;
  if (!group) return live;
  for (Object* o : group->children())
    if (!o->destroy_requested()) live.push_back(o);
  return live;
}

// ---- ship information, details, error line, saving ----

void Main_ShipEditr_Script::update_ship_info() {
  std::vector<std::string> codes;
  for (Object* part : live_parts(enemy_mode ? parts_enemy.get() : parts_player.get()))
    codes.emplace_back(name_field(part->name(), 1));
  const float power = GlobalVariables::Get_ship_power(codes);
  const float defence = GlobalVariables::Get_ship_defence(codes);
  if (!enemy_mode) {
    GlobalVariables::PlayerShipFirePower = power;
    GlobalVariables::PlayerShipDefence = defence;
  }
  set_text(TXT_ship_power, float_text(power));
  set_text(TXT_ship_defence, float_text(defence));
}

void Main_ShipEditr_Script::show_part_info(const std::string& part_name) {
  const std::string code(name_field(part_name, 1));
  // A palette part's part code leaves the panel as it was.
  if (code.size() != 3) return;
  const std::string type = code.substr(0, 1);
  const int level = level_digit_value(code);
  if (engine::Image* image = part_image.get()) {
    image->set_enabled(true);
    Object* tmpl = getShipPart(type, std::to_string(level));
    Object* picture = tmpl ? tmpl->find_child("part_image") : nullptr;
    if (auto* source = picture ? picture->get_component<engine::Image>() : nullptr)
      image->picture = source->picture;
  }
  set_text(TXT_name, GlobalVariables::GetPartName(type, level));
  set_text(TXT_description, GlobalVariables::GetPartDescription(type, level));
  const std::string rarity = GlobalVariables::getPriseRarity(type, level);
  set_text(TXT_prise_rarity, rarity);
  if (engine::Image* bg = prise_rarity_bg.get()) bg->color = rarity_color(rarity);
  set_text(TXT_defence, std::to_string(GlobalVariables::getPartDefence(type, level)));
  set_text(TXT_active_defence,
           dash_unless_positive(
               static_cast<float>(GlobalVariables::getPartActiveDefence(type, level)), false));
  set_text(TXT_shots, dash_unless_positive(
                          static_cast<float>(GlobalVariables::getFireShots(type, level)), false));
  set_text(TXT_strength,
           dash_unless_positive(static_cast<float>(GlobalVariables::getFireStrength(type, level)),
                                false));
  set_text(TXT_speed, dash_unless_positive(GlobalVariables::getFireSpeed(type, level), true));
  set_text(TXT_part_power, float_text(GlobalVariables::Get_ship_power({code})));
  set_text(TXT_part_defence, float_text(GlobalVariables::Get_ship_defence({code})));
}

void Main_ShipEditr_Script::show_error_message(const std::string& err) {
  set_text(TXT_Error, err);
  invoke("reset_error", kErrorSeconds);
  if (enemy_mode) show_builder_message(err, true);
}

void Main_ShipEditr_Script::reset_error() {
  set_text(TXT_Error, "");
}

void Main_ShipEditr_Script::show_info_box() {
  show(info_box, true);
  show(slots_builder, false);
  show(parts_builder, false);
}

void Main_ShipEditr_Script::SaveShip() {
  int bases = 0;
  for (Object* part : live_parts(parts_player.get()))
    if (is_base(name_field(part->name(), 1))) ++bases;
  if (bases != 1) {
    show_error_message(kShipNeedsOneBase);
    return;
  }
  ShipGrid& grid = GlobalVariables::PlayerShipParts;
  grid = ShipGrid(GlobalVariables::ShipMaxSizeY, GlobalVariables::ShipMaxSizeX,
                  std::string(kEmptyCell));
  for (Object* part : live_parts(parts_player.get())) {
    const auto [y, x] = read_grid_position(name_field(part->name(), 2));
    if (grid.contains(y, x)) grid(y, x) = std::string(name_field(part->name(), 1));
  }
  std::vector<std::string>& storage = GlobalVariables::storage;
  storage.clear();
  for (Object* part : live_parts(parts_storage.get()))
    storage.emplace_back(name_field(part->name(), 1));
  // The parts the editor did not show follow the shown ones, their new marks with them.
  const int shown = static_cast<int>(storage.size());
  storage.insert(storage.end(), storage_set_aside_.begin(), storage_set_aside_.end());
  auto& marks = GlobalVariables::user_new_parts_storage_location;
  marks.clear();
  for (int offset : set_aside_new_marks_)
    marks.push_back(shown + offset);
  GoToLevelSelect();
}

void Main_ShipEditr_Script::GoToLevelSelect() {
  engine::Log::info("load levels");
  engine::Runtime::get().load_scene(kSceneLevels);
}

// ---- pressing, dropping, rotating ----

void Main_ShipEditr_Script::select_part(Object* part) {
  clear_selection();
  Last_selected_part = part;
  if (auto* drag = part->get_component<DragDrop>(); drag && drag->this_image)
    drag->this_image->set_enabled(true);
  show_part_info(part->name());
}

void Main_ShipEditr_Script::clear_selection() {
  if (Object* last = Last_selected_part.get(); last && !last->destroy_requested()) {
    if (auto* drag = last->get_component<DragDrop>(); drag && drag->this_image)
      drag->this_image->set_enabled(false);
  }
  Last_selected_part = nullptr;
}

Object* Main_ShipEditr_Script::group_for_tag(std::string_view tag) {
  if (tag == kTagPlayer) return parts_player.get();
  if (tag == kTagEnemy) return parts_enemy.get();
  if (tag == kTagStorage) return parts_storage.get();
  if (tag == kTagBuilder) return parts_builder.get();
  return nullptr;
}

bool Main_ShipEditr_Script::slot_free(Object& slot, Object& part) {
  Object* group = group_for_tag(slot.tag());
  if (!group || slot.tag() == kTagBuilder) return true;
  const std::string_view position = name_field(slot.name(), 1);
  for (Object* other : live_parts(group))
    if (other != &part && name_field(other->name(), 2) == position) return false;
  return true;
}

void Main_ShipEditr_Script::drop_on_slot(Object& slot, Object& part) {
  DragDrop* drag = part.get_component<DragDrop>();
  if (drag) drag->mark_dropped();
  const std::string code(name_field(part.name(), 1));
  DropSituation situation;
  situation.slot_tag = slot.tag();
  situation.part_tag = part.tag();
  situation.code = code;
  situation.player_parts = static_cast<int>(live_parts(parts_player.get()).size());
  situation.enemy_parts = static_cast<int>(live_parts(parts_enemy.get()).size());
  situation.slot_free = slot_free(slot, part);
  const DropDecision decision = decide_drop(situation);

  const auto place = [&](Object& o) {
    if (auto* d = o.get_component<DragDrop>()) {
      d->snap_to(slot.position());
    } else {
      o.set_position(slot.position());
    }
  };
  switch (decision.outcome) {
    case DropOutcome::Refused:
      show_error_message(decision.message);
      return_part_to_original_location(&part);
      break;
    case DropOutcome::SentBack:
      return_part_to_original_location(&part);
      break;
    case DropOutcome::Stored:
      part.set_tag(std::string(kTagStorage));
      if (part.parent() != parts_storage.get()) part.set_parent(parts_storage.get());
      part.set_name(ItemSlot::generate_new_part_name(part.name(), slot.name()));
      place(part);
      break;
    case DropOutcome::Deleted:
      if (Last_selected_part.get() == &part) Last_selected_part = nullptr;
      // Out of its group at once, so counts made before the frame ends leave it out.
      part.set_parent(parts_temp.get());
      scene().destroy(&part);
      break;
    case DropOutcome::PlacedOnShip:
      part.set_tag(std::string(kTagPlayer));
      part.set_parent(parts_player.get());
      part.set_name(ItemSlot::generate_new_part_name(part.name(), slot.name()));
      place(part);
      break;
    case DropOutcome::Moved:
      part.set_name(ItemSlot::generate_new_part_name(part.name(), slot.name()));
      place(part);
      break;
    case DropOutcome::BuilderCopy: {
      Object* group = group_for_tag(slot.tag());
      Object* copy = scene().instantiate(part, slot.position(), slot.rotation(), group);
      copy->set_tag(slot.tag());
      copy->set_local_scale(part.local_scale());
      copy->set_name(builder_copy_name(part.name(), slot.name()));
      if (auto* d = copy->get_component<DragDrop>()) d->rest();
      if (auto* highlight = copy->get_component<engine::Image>()) highlight->set_enabled(false);
      place(*copy);
      return_part_to_original_location(&part);
      break;
    }
  }
  update_ship_info();
  if (changes_layout(decision.outcome)) record_change();
}

void Main_ShipEditr_Script::return_part_to_original_location(Object* part, bool glide) {
  if (!part) return;
  const std::string_view position = name_field(part->name(), 2);
  Object* slot = nullptr;
  if (part->compare_tag(kTagPlayer) || part->compare_tag(kTagEnemy)) {
    const auto [y, x] = read_grid_position(position);
    slot = part->compare_tag(kTagPlayer) ? get_player_square(y, x) : get_enemy_square(y, x);
  } else {
    const int i = read_index_field(position);
    slot = part->compare_tag(kTagStorage) ? get_storage_square(i) : get_builder_square(i);
  }
  if (!slot) return;
  fit_to_slot(*part, *slot);
  DragDrop* drag = part->get_component<DragDrop>();
  if (drag && glide) {
    drag->glide_to(slot->position());
  } else if (drag) {
    drag->snap_to(slot->position());
  } else {
    part->set_position(slot->position());
  }
}

int Main_ShipEditr_Script::get_angle(const std::string& partDir) const {
  return game::get_angle(partDir);
}

void Main_ShipEditr_Script::rotate_part() {
  Object* selected = Last_selected_part.get();
  if (selected && selected->destroy_requested()) selected = nullptr;
  std::optional<std::string_view> code;
  const std::string name = selected ? selected->name() : std::string();
  if (selected) code = name_field(name, 1);
  const RotationDecision decision = decide_rotation(code);
  if (decision.outcome == RotationOutcome::Refused) {
    show_error_message(decision.message);
    return;
  }
  if (decision.outcome != RotationOutcome::Rotated) return;
  selected->set_name(with_cell_code(name, decision.code));
  selected->set_rotation(static_cast<float>(get_angle(decision.code.substr(2, 1))));
  record_change();
}

// ---- the level builder ----

void Main_ShipEditr_Script::show_admin_builder() {
  if (engine::Application::is_dev_run()) {
    show(Builder_control, true);
    add_parts_to_admin_builder();
  } else {
    show(Builder_control, false);
    show(slots_builder, false);
    show(parts_builder, false);
    show(info_box, true);
  }
}

void Main_ShipEditr_Script::add_parts_to_admin_builder() {
  Object* sources = all_parts.get();
  Object* group = parts_builder.get();
  if (!sources || !group) return;
  int k = 0;
  for (Object* source : live_parts(sources)) {
    Object* slot = get_builder_square(k);
    if (!slot) {
      engine::Log::error("Error: no builder slot " + std::to_string(k));
      break;
    }
    Object* clone = scene().instantiate(*source, slot->position(), source->rotation(), group);
    clone->set_name(builder_object_name(source->name(), k));
    clone->set_local_scale(source->local_scale());
    clone->set_tag(std::string(kTagBuilder));
    ++k;
  }
}

void Main_ShipEditr_Script::update_Dropdown_Level() {
  engine::Dropdown* chooser = Dropdown_Level.get();
  if (!chooser) return;
  chooser->clear_options();
  std::vector<std::string> entries;
  for (int n = 1; n <= GlobalVariables::level_last; ++n)
    entries.push_back(std::to_string(n));
  chooser->add_options(entries);
  chooser->set_value_without_notify(1);
  chooser->set_value_without_notify(0);
}

void Main_ShipEditr_Script::show_buider_slots() {
  show(info_box, false);
  show(slots_builder, true);
  show(parts_builder, true);
}

void Main_ShipEditr_Script::show_Builder_options() {
  // The part pressed last is about to be hidden: Rotate must not turn it out of sight.
  clear_selection();
  enemy_mode = true;
  show(Builder_options, true);
  show(slots_enemy, true);
  show(parts_enemy, true);
  for (auto* o :
       {&BTN_save, &slots_player, &slots_storage, &parts_storage, &parts_player, &Error_box})
    show(*o, false);
  show_buider_slots();
  loadLevel();
}

void Main_ShipEditr_Script::hide_Builder_options() {
  // Likewise the enemy part or palette part pressed last.
  clear_selection();
  enemy_mode = false;
  show(Builder_options, false);
  show(slots_enemy, false);
  show(parts_enemy, false);
  for (auto* o :
       {&BTN_save, &slots_player, &slots_storage, &parts_storage, &parts_player, &Error_box})
    show(*o, true);
  invoke("update_ship_info", kInfoDelay);
  refresh_history_buttons();
}

std::optional<int> Main_ShipEditr_Script::chosen_level() const {
  const engine::Dropdown* chooser = Dropdown_Level.get();
  if (!chooser || chooser->options.empty()) return std::nullopt;
  return read_decimal(chooser->selected_text());
}

void Main_ShipEditr_Script::NextLevel() {
  engine::Dropdown* chooser = Dropdown_Level.get();
  if (!chooser || chooser->options.empty()) return;
  chooser->set_value_without_notify(chooser->value() + 1);
  loadLevel();
}

void Main_ShipEditr_Script::PrevLevel() {
  engine::Dropdown* chooser = Dropdown_Level.get();
  if (!chooser || chooser->options.empty()) return;
  chooser->set_value_without_notify(chooser->value() - 1);
  loadLevel();
}

void Main_ShipEditr_Script::clear_enemy_parts() {
  for (Object* part : live_parts(parts_enemy.get())) {
    if (Last_selected_part.get() == part) Last_selected_part = nullptr;
    part->set_parent(parts_temp.get());
    scene().destroy(part);
  }
}

void Main_ShipEditr_Script::loadLevel() {
  const std::optional<int> level = chosen_level();
  if (!level) return;
  const auto cells = read_builder_level(*level);
  // Cleared even when the file cannot be read, so that a save cannot write the level shown
  // before into this one.
  clear_enemy_parts();
  if (cells) {
    show_enemy_cells(*cells);
    show_builder_message("Level " + std::to_string(*level) + " loaded", false);
  } else {
    show_builder_message(
        "Level " + std::to_string(*level) + " could not be read; the grid is empty", true);
  }
  enemy_history_.reset(capture(parts_enemy.get()));
  refresh_history_buttons();
  invoke("update_ship_info", kInfoDelay);
}

std::vector<LevelCell> Main_ShipEditr_Script::enemy_cells() {
  std::vector<LevelCell> cells;
  for (Object* part : live_parts(parts_enemy.get())) {
    const auto [y, x] = read_grid_position(name_field(part->name(), 2));
    cells.push_back({y, x, std::string(name_field(part->name(), 1))});
  }
  return cells;
}

void Main_ShipEditr_Script::saveLevel() {
  const std::optional<int> level = chosen_level();
  if (!level) return;
  const std::vector<LevelCell> cells = enemy_cells();
  if (auto refusal = level_save_refusal(cells)) {
    engine::Log::info(*refusal);
    show_builder_message(*refusal, true);
    return;
  }
  if (write_builder_level(*level, cells)) {
    show_builder_message("Level " + std::to_string(*level) + " saved", false);
  } else {
    show_builder_message("Level " + std::to_string(*level) + " not saved (see the log)", true);
  }
}

void Main_ShipEditr_Script::move_enemy(int y_change, int x_change) {
  const LevelShift shift = shift_level_cells(enemy_cells(), y_change, x_change);
  if (shift.refused) {
    show_builder_message(shift.message, true);
    return;
  }
  clear_enemy_parts();
  show_enemy_cells(shift.cells);
  record_change();
}

void Main_ShipEditr_Script::move_enemy_up() {
  move_enemy(-1, 0);
  invoke("update_ship_info", kInfoDelay);
}
void Main_ShipEditr_Script::move_enemy_down() {
  move_enemy(1, 0);
  invoke("update_ship_info", kInfoDelay);
}
void Main_ShipEditr_Script::move_enemy_left() {
  move_enemy(0, -1);
  invoke("update_ship_info", kInfoDelay);
}
void Main_ShipEditr_Script::move_enemy_right() {
  move_enemy(0, 1);
  invoke("update_ship_info", kInfoDelay);
}

void Main_ShipEditr_Script::user_passed_all_levels() {
  GlobalVariables::level_max = GlobalVariables::level_last + 1;
  show_builder_message("Every level is open", false);
}

void Main_ShipEditr_Script::show_builder_message(const std::string& message, bool error) {
  if (engine::Text* t = TXT_builder_message.get()) {
    t->text = message;
    t->color = error ? kMessageErrorColor : kMessageColor;
  }
}

// ---- undo and redo ----

EditorParts Main_ShipEditr_Script::capture(Object* group) {
  EditorParts list;
  for (Object* part : live_parts(group)) {
    engine::Image* mark = new_mark(*part);
    list.push_back({part->name(), mark && mark->enabled()});
  }
  return list;
}

ShipLayout Main_ShipEditr_Script::capture_ship() {
  return {capture(parts_player.get()), capture(parts_storage.get())};
}

void Main_ShipEditr_Script::record_change() {
  ship_history_.record(capture_ship());
  if (enemy_history_.started()) enemy_history_.record(capture(parts_enemy.get()));
  refresh_history_buttons();
}

void Main_ShipEditr_Script::restore(Object* group, const std::string& tag,
                                    const EditorParts& list) {
  if (!group) return;
  Object* selected = Last_selected_part.get();
  const std::string selected_name = selected ? selected->name() : std::string();
  const bool selected_here = selected && selected->parent() == group;
  for (Object* part : live_parts(group)) {
    part->set_parent(parts_temp.get());
    scene().destroy(part);
  }
  if (selected_here) Last_selected_part = nullptr;
  for (const EditorPart& entry : list) {
    const std::string code(name_field(entry.name, 1));
    Object* tmpl = code.size() == 3
                       ? getShipPart(code.substr(0, 1), std::to_string(level_digit_value(code)))
                       : nullptr;
    if (!tmpl) continue;
    Object* part =
        scene().instantiate(*tmpl, {0, 0}, static_cast<float>(get_angle(code.substr(2, 1))), group);
    part->set_tag(tag);
    part->set_name(entry.name);
    part->set_local_scale({1, 1});
    if (engine::Image* mark = new_mark(*part)) mark->set_enabled(entry.new_mark);
    return_part_to_original_location(part, false);
    if (selected_here && entry.name == selected_name) select_part(part);
  }
}

bool Main_ShipEditr_Script::can_undo() const {
  return enemy_mode ? enemy_history_.can_undo() : ship_history_.can_undo();
}

bool Main_ShipEditr_Script::can_redo() const {
  return enemy_mode ? enemy_history_.can_redo() : ship_history_.can_redo();
}

void Main_ShipEditr_Script::undo() {
  if (engine::EventSystem::get().dragging()) return;
  if (enemy_mode) {
    if (auto layout = enemy_history_.undo())
      restore(parts_enemy.get(), std::string(kTagEnemy), *layout);
  } else if (auto layout = ship_history_.undo()) {
    restore(parts_player.get(), std::string(kTagPlayer), layout->ship);
    restore(parts_storage.get(), std::string(kTagStorage), layout->storage);
  }
  update_ship_info();
  refresh_history_buttons();
}

void Main_ShipEditr_Script::redo() {
  if (engine::EventSystem::get().dragging()) return;
  if (enemy_mode) {
    if (auto layout = enemy_history_.redo())
      restore(parts_enemy.get(), std::string(kTagEnemy), *layout);
  } else if (auto layout = ship_history_.redo()) {
    restore(parts_player.get(), std::string(kTagPlayer), layout->ship);
    restore(parts_storage.get(), std::string(kTagStorage), layout->storage);
  }
  update_ship_info();
  refresh_history_buttons();
}

void Main_ShipEditr_Script::refresh_history_buttons() {
  if (engine::Button* b = BTN_undo.get()) b->set_interactable(can_undo());
  if (engine::Button* b = BTN_redo.get()) b->set_interactable(can_redo());
}

}  // namespace game
