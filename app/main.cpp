#include <cstdio>
#include <string>

#include "app/program.h"
#include "engine/platform/command_line.h"
#include "engine/platform/files.h"
#include "engine/platform/resources.h"
#include "game/data/global_variables.h"
#include "game/data/level_checker.h"
#include "game/data/ship_grid.h"
#include "game/persistence/print_save.h"

namespace {

int check_levels() {
  const game::LevelCheckReport report = game::check_packaged_levels();
  for (const std::string& p : report.problems)
    std::printf("%s\n", p.c_str());
  std::printf("checked %d level files in %s: %zu problem(s)\n", report.levels_checked,
              engine::Resources::assets_dir().string().c_str(), report.problems.size());
  return report.ok() ? 0 : 1;
}

int print_save(const std::string& file) {
  return game::print_save(file);
}

// Until the scenes exist: load what the level select would and report it.
int run_game() {
  using game::GlobalVariables;
  const bool levels_read = GlobalVariables::Update_enemy_levels_parts();
  size_t parts = 0;
  for (const auto& list : GlobalVariables::enemy_levels_parts)
    if (list) parts += list->size();
  std::vector<std::string> ship;
  for (int y = 0; y < GlobalVariables::ShipMaxSizeY; ++y)
    for (int x = 0; x < GlobalVariables::ShipMaxSizeX; ++x)
      if (GlobalVariables::PlayerShipParts(y, x) != game::kEmptyCell)
        ship.push_back(GlobalVariables::PlayerShipParts(y, x));
  std::printf("gridfleet %s: no window yet; read %d level files (%zu enemy parts)%s\n",
              GlobalVariables::game_version.c_str(), GlobalVariables::Get_Game_MaxLevel(), parts,
              levels_read ? "" : " with errors");
  std::printf("player ship: power %g, defence %g\n", GlobalVariables::Get_ship_power(ship),
              GlobalVariables::Get_ship_defence(ship));
  return levels_read ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const engine::CommandLineResult cl = engine::parse_command_line(argc, argv);
  if (!cl.ok) {
    std::fprintf(stderr, "gridfleet: %s (see gridfleet --help)\n", cl.error.c_str());
    return 2;
  }
  const engine::CommandLineOptions& options = cl.options;
  if (options.help) {
    std::fputs(engine::command_line_help("gridfleet").c_str(), stdout);
    return 0;
  }
  if (options.data_dir) engine::Files::set_data_dir(*options.data_dir);
  if (options.assets) engine::Resources::set_assets_dir(*options.assets);

  if (options.check_levels) return check_levels();
  if (options.print_save) return print_save(*options.print_save);
  if (app::has_scene(options.scene)) return app::run_program(options);
  return run_game();
}
