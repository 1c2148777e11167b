/*
 * Fills the ship editor's descriptive texts from a part's object name or from a ship's list of
 * codes. The code cut out of the name is parsed into type and level, and those two look up names,
 * rarity and figures in GlobalVariables. The objects written to belong to the controller behind
 * `se_`; a reference that is empty is skipped, so the remaining fields are still filled.
 */
#include "game/editor/details_panel.h"

#include <optional>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/editor/main_shipeditr_script.h"
#include "game/editor/part_look.h"
#include "game/rules/cell_code.h"
#include "game/rules/global_variables.h"
#include "game/rules/number_text.h"
#include "game/rules/object_names.h"

namespace game {

using engine::Object;

namespace {

void show(const engine::Ref<Object>& o, bool shown) {
  if (Object* obj = o.get()) obj->set_active(shown);
}

void set_text(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (engine::Text* txt = t.get()) txt->text = text;
}

// The negated test also sends NaN to the dash. Without as_float the fraction is cut off, not
// rounded: 2.9 reads "2".
std::string dash_unless_positive(float value, bool as_float) {
  if (!(value > 0)) return "-";
  return as_float ? float_text(value) : std::to_string(static_cast<int>(value));
}

std::string whole_or_dash(int value) {
  return dash_unless_positive(static_cast<float>(value), false);
}

}  // namespace

void DetailsPanel::show_part(std::string_view part_name) {
  const std::string code(name_field(part_name, 1));
  // A palette part's part code leaves the panel as it was.
  const std::optional<CellCode> cell = CellCode::parse(code);
  // Leaving before the first write keeps the panel from mixing the old part's texts with the new
  // one's.
  if (!cell) return;
  const std::string type(cell->type());
  const int level = cell->level();
  if (engine::Image* image = se_.part_image.get()) {
    image->set_enabled(true);
    // The picture is taken from the template's "part_image" child. When template or child is
    // missing, the image is switched on but keeps the picture it had.
    Object* tmpl = se_.getShipPart(type, std::to_string(level));
    Object* picture = tmpl ? tmpl->find_child("part_image") : nullptr;
    if (auto* source = picture ? picture->get_component<engine::Image>() : nullptr)
      image->picture = source->picture;
  }
  set_text(se_.TXT_name, GlobalVariables::GetPartName(type, level));
  set_text(se_.TXT_description, GlobalVariables::GetPartDescription(type, level));
  const std::string rarity = GlobalVariables::getPriseRarity(type, level);
  set_text(se_.TXT_prise_rarity, rarity);
  if (engine::Image* bg = se_.prise_rarity_bg.get()) bg->color = rarity_color(rarity);
  // Defence is written as a number even at zero, unlike the figures below, which turn into a dash.
  set_text(se_.TXT_defence, std::to_string(GlobalVariables::getPartDefence(type, level)));
  set_text(se_.TXT_active_defence,
           whole_or_dash(GlobalVariables::getPartActiveDefence(type, level)));
  set_text(se_.TXT_shots, whole_or_dash(GlobalVariables::getFireShots(type, level)));
  set_text(se_.TXT_strength, whole_or_dash(GlobalVariables::getFireStrength(type, level)));
  set_text(se_.TXT_speed, dash_unless_positive(GlobalVariables::getFireSpeed(type, level), true));
  // A list of one code goes through the same calculation as a whole ship in show_ship.
  set_text(se_.TXT_part_power, float_text(GlobalVariables::Get_ship_power({code})));
  set_text(se_.TXT_part_defence, float_text(GlobalVariables::Get_ship_defence({code})));
}

void DetailsPanel::show_ship(const std::vector<std::string>& codes, bool players_ship) {
  const float power = GlobalVariables::Get_ship_power(codes);
  const float defence = GlobalVariables::Get_ship_defence(codes);
  // An enemy layout changes the two texts only, so editing one does not overwrite the player's
  // stored figures.
  if (players_ship) {
    GlobalVariables::PlayerShipFirePower = power;
    GlobalVariables::PlayerShipDefence = defence;
  }
  set_text(se_.TXT_ship_power, float_text(power));
  set_text(se_.TXT_ship_defence, float_text(defence));
}

void DetailsPanel::set_error_line(const std::string& text) {
  set_text(se_.TXT_Error, text);
}

void DetailsPanel::show_details() {
  show(se_.info_box, true);
  show(se_.slots_builder, false);
  show(se_.parts_builder, false);
}

void DetailsPanel::show_palette() {
  show(se_.info_box, false);
  show(se_.slots_builder, true);
  show(se_.parts_builder, true);
}

}  // namespace game
