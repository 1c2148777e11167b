/*
 * Lays out a single screen with a labelled cell for each picture, followed by cells that play the
 * frame animations. art_sheet_pictures supplies the names, part table first and then the remaining
 * svg files, and build_art_sheet derives the number of rows and the cell size from that list. The
 * animations are put together from the same names, so the list has to be complete before the grid
 * is measured.
 */
#include "game/flow/art_sheet.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/frame_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/part_definitions.h"

namespace game {
namespace {

constexpr float kWidth = 1080, kHeight = 1920;
constexpr int kColumns = 6;
constexpr float kCellWidth = kWidth / kColumns;
constexpr float kHeader = 96;
// A grid cell in a fight is 80 to 100 pixels wide; pictures are shown at that size while
// the sheet fits on one screen.
constexpr float kPicture = 96;
constexpr float kLabel = 26;

// Offsets are given from the parent's top left corner with y growing downwards. Anchor and pivot
// both sit at that corner, and y is negated because anchored positions grow upwards.
engine::Object* ui_object(engine::Scene& scene, const std::string& name, engine::Object* parent,
                          engine::Vec2 top_left_offset, engine::Vec2 size) {
  engine::Object* o = scene.create_ui_object(name, parent);
  engine::RectTransform* r = o->rect();
  r->anchor_min = r->anchor_max = {0, 1};
  r->pivot = {0, 1};
  r->size = size;
  r->anchored_position = {top_left_offset.x, -top_left_offset.y};
  return o;
}

}  // namespace

std::vector<std::string> art_sheet_pictures() {
  std::vector<std::string> names;
  for (const PartDefinition& part : part_definitions())
    names.push_back(part.code());
  // Holds the part codes already listed, so their files are not added a second time by the folder
  // scan.
  std::set<std::string> shown(names.begin(), names.end());
  std::vector<std::string> others;
  // One known picture is resolved only to find the folder it lies in. If it does not resolve, the
  // list ends with the part table's codes.
  if (auto any = engine::Resources::path("images/o0", ".svg")) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(any->parent_path(), ec)) {
      if (entry.path().extension() != ".svg") continue;
      std::string stem = entry.path().stem().string();
      if (!shown.count(stem)) others.push_back(stem);
    }
  }
  // Directory order is unspecified, so the names are sorted to give the same sheet on each run.
  std::sort(others.begin(), others.end());
  names.insert(names.end(), others.begin(), others.end());
  return names;
}

void build_art_sheet(engine::Scene& scene) {
  engine::Object* canvas = scene.create_ui_object("ArtSheet");
  canvas->add_component<engine::Canvas>();
  canvas->rect()->size = {kWidth, kHeight};

  engine::Object* background = ui_object(scene, "Starfield", canvas, {0, 0}, {kWidth, kHeight});
  background->add_component<engine::Image>("images/Starfield");

  const std::vector<std::string> names = art_sheet_pictures();
  engine::Object* title = ui_object(scene, "Title", canvas, {24, 16}, {kWidth - 48, 64});
  title->add_component<engine::Text>("Art sheet: " + std::to_string(names.size()) + " pictures", 44,
                                     engine::Color::white(), engine::TextAlignment::MiddleLeft);

  // The two frame animations also play, looping, after the still frames.
  struct Animation {
    std::string prefix;
    std::vector<std::string> frames;
    float length;
  };
  std::vector<Animation> animations;
  for (auto [prefix, length] :
       {std::pair{"Explosion_Purple", 0.6f}, std::pair{"Base_Fire", 0.5f}}) {
    Animation a{prefix, {}, length};
    // Frames are numbered from 0 and the first gap ends the animation: with _0, _1 and _3 present,
    // only two frames play.
    for (int f = 0;; ++f) {
      std::string frame = std::string(prefix) + "_" + std::to_string(f);
      if (std::find(names.begin(), names.end(), frame) == names.end()) break;
      a.frames.push_back("images/" + frame);
    }
    // An animation without frames gets no cell, which is what allows frames.front() further down.
    if (!a.frames.empty()) animations.push_back(std::move(a));
  }

  const size_t cells = names.size() + animations.size();
  // Rounds up to whole rows: 85 cells in 6 columns give (85 + 5) / 6 = 15 rows.
  const size_t rows = (cells + kColumns - 1) / kColumns;
  // A full cell is 96 + 26 + 6 = 128 high, and 1824 pixels remain under the header, so 14 rows
  // keep the full size. With 15 rows each shrinks to 121.6 and its picture to 89.6. The max()
  // avoids a division by zero on an empty list.
  const float cell_height = std::min(
      kPicture + kLabel + 6, (kHeight - kHeader) / static_cast<float>(std::max<size_t>(rows, 1)));
  const float picture_size = cell_height - kLabel - 6;

  // One cell: a backing, the picture at fight size and its name under it.
  auto add_cell = [&](size_t i, const std::string& name, const std::string& picture_path,
                      const std::string& caption) {
    float x = static_cast<float>(i % kColumns) * kCellWidth;
    float y = kHeader + static_cast<float>(i / kColumns) * cell_height;
    engine::Object* cell =
        ui_object(scene, "Cell_" + name, canvas, {x + 4, y + 2}, {kCellWidth - 8, cell_height - 4});
    // A missing picture shows as a red cell with its name, so a gap cannot go unseen.
    cell->add_component<engine::Image>("", picture_path.empty() ? engine::Color{150, 20, 30, 255}
                                                                : engine::Color{20, 28, 46, 200});
    // Centred across the cell: 172 wide with a 96 picture leaves 38 on either side.
    engine::Object* picture = ui_object(scene, name, cell, {(kCellWidth - 8 - picture_size) / 2, 4},
                                        {picture_size, picture_size});
    if (!picture_path.empty()) {
      auto* image = picture->add_component<engine::Image>(picture_path);
      image->preserve_aspect = true;
    }
    engine::Object* label = ui_object(scene, "Label_" + name, cell, {2, picture_size + 4},
                                      {kCellWidth - 12, kLabel - 4});
    // Long names get a smaller size so every name stays on one line.
    const int font_size = caption.size() > 13 ? 15 : 19;
    label->add_component<engine::Text>(caption, font_size, engine::Color{220, 230, 245, 255},
                                       engine::TextAlignment::MiddleCenter);
    return picture;
  };

  for (size_t i = 0; i < names.size(); ++i) {
    auto picture_file = engine::Resources::path("images/" + names[i], ".svg");
    // The part table can name a picture that has no file. An empty path then makes add_cell draw
    // the red backing and no image.
    const bool present = picture_file && std::filesystem::exists(*picture_file);
    add_cell(i, names[i], present ? "images/" + names[i] : "", names[i]);
  }
  for (size_t k = 0; k < animations.size(); ++k) {
    const Animation& a = animations[k];
    // The first still frame fills the cell, and the animation component is added to that same
    // picture object.
    engine::Object* picture =
        add_cell(names.size() + k, "Animation_" + a.prefix, a.frames.front(), a.prefix + "_*");
    picture->add_component<engine::FrameAnimation>(a.frames, a.length, true);
  }
}

}  // namespace game
