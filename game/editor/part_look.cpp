/*
 * Finds the colour of a rarity, gives a part object its picture and that colour, and scales a part
 * to its slot. dress_part takes its colour from rarity_color, while fit_to_slot works on sizes
 * alone; children or images that are missing are skipped.
 */
#include "game/editor/part_look.h"

#include <algorithm>
#include <optional>

#include "engine/ui/image.h"
#include "game/rules/cell_code.h"
#include "game/rules/global_variables.h"

namespace game {

namespace {

constexpr engine::Color kNoRarity{120, 140, 190, 255};

}  // namespace

engine::Color rarity_color(const std::string& rarity) {
  const auto& colors = GlobalVariables::prise_rarity_color;
  const auto found = colors.find(rarity);
  if (found == colors.end()) return kNoRarity;
  return {found->second.r, found->second.g, found->second.b, found->second.a};
}

void dress_part(engine::Object& part, const std::string& code) {
  if (engine::Object* picture = part.find_child("part_image")) {
    if (auto* image = picture->get_component<engine::Image>()) image->picture = "images/" + code;
  }
  const std::optional<PartCode> part_code = PartCode::of_entry(code);
  const engine::Color color = rarity_color(
      part_code ? GlobalVariables::getPriseRarity(part_code->type(), part_code->level()) : "");
  if (auto* own = part.get_component<engine::Image>()) own->color = color;
  if (engine::Object* bg = part.find_child("part_bg")) {
    // The background keeps its own alpha, so a tile set to 70 stays that faint under every rarity.
    if (auto* image = bg->get_component<engine::Image>())
      image->color = {color.r, color.g, color.b, image->color.a};
  }
}

void fit_to_slot(engine::Object& part, const engine::Object& slot) {
  constexpr float kMargin = 6;
  const engine::RectTransform* p = part.rect();
  const engine::RectTransform* s = slot.rect();
  if (!p || !s || p->width() <= 0) return;
  // The shorter side counts, less both margins: a part 88 wide on a 100 by 80 slot gets (80 - 12)
  // / 88, about 0.77. Only the part's width is measured, so it is taken to be square.
  const float scale = (std::min(s->width(), s->height()) - 2 * kMargin) / p->width();
  if (scale > 0) part.set_local_scale({scale, scale});
}

}  // namespace game
