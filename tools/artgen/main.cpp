// gridfleet-artgen: writes every picture of the game as SVG, and renders a contact sheet
// through the game's own picture loader so each file can be checked by eye.
//
//   gridfleet-artgen [--out DIR]                      write the SVGs and README.md
//   gridfleet-artgen --sheet FILE.png [--from DIR]    render every picture into one PNG
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pictures.h"

namespace {

using artgen::Picture;

// Gathers the pictures the generators return into titled sections, then either writes them as SVG
// files with a README index or draws files from disk onto one PNG sheet. Both modes start from
// all_sections, so the sheet looks for exactly the names a write produces, in the same order. The
// sheet uses only the names in memory and reads the drawings back from its source folder, so it
// shows what was last written there. The mode is picked in main: a sheet path selects write_sheet,
// otherwise write_all runs.
struct Section {
  const char* title;
  std::vector<Picture> pictures;
};

std::vector<Section> all_sections() {
  return {{"Parts (one per part code of the catalogue, pointing up)", artgen::part_pictures()},
          {"Shots, shields and health bars", artgen::shot_pictures()},
          {"Frame animations", artgen::effect_pictures()},
          {"Fight effects (white, drawn tinted and added onto the picture)",
           artgen::fight_effect_pictures()},
          {"Interface", artgen::interface_pictures()}};
}

// "W x H" from the picture's own width and height attributes.
std::string size_of(const std::string& svg) {
  // The leading space in the key keeps stroke-width=" from matching. The first hit counts, so the
  // size is right only while the root element's attributes come before those of any shape.
  auto attr = [&](const std::string& key) {
    size_t at = svg.find(key + "=\"");
    if (at == std::string::npos) return std::string("?");
    // Skips the key and the two characters =" so that at stands on the first character of the
    // value; for " width" that is 6 + 2.
    at += key.size() + 2;
    return svg.substr(at, svg.find('"', at) - at);
  };
  return attr(" width") + " x " + attr(" height");
}

std::string readme(const std::vector<Section>& sections) {
  std::string out =
      "# Pictures\n\n"
      "Written by `gridfleet-artgen` (tools/artgen); edit the generator, not the files, then run\n"
      "`gridfleet-artgen --out assets/images` and check `gridfleet-artgen --sheet sheet.png`.\n"
      "The game asks for a picture as \"images/\" + name (the file is name + \".svg\").\n\n"
      "- Parts are drawn pointing up on a 100 x 100 square; the game turns them by their\n"
      "  direction mark. The enemy base points up too: the enemy ship is turned to face down.\n"
      "- A small lamp in the rarity colour of the catalogue sits in the lower left of every\n"
      "  part that has a rarity (Common #dedede, Rare #abfa2e, Epic #d54ef5).\n"
      "- Player shots are blue, enemy shots red; the anti-laser shot and the laser-blast beam\n"
      "  are the same for both sides (their templates keep their own picture).\n"
      "- White pictures (Tile, Selection, Bar, Prise_frame) are meant to be coloured by the\n"
      "  image colour, e.g. with the rarity colour.\n"
      "- Sizes below are the pictures' own proportions; the game may draw them at any size.\n"
      "- Frame animations: Explosion_Purple_0 .. Explosion_Purple_" +
      std::to_string(artgen::explosion_frames - 1) + " (" +
      std::to_string(artgen::explosion_frames) + " frames, plays once), Base_Fire_0 .. Base_Fire_" +
      std::to_string(artgen::base_fire_frames - 1) + " (" +
      std::to_string(artgen::base_fire_frames) + " frames, loops).\n";
  // Names and purposes go into the table cells as they are, so a purpose must not contain a pipe
  // character or a line break.
  for (const Section& s : sections) {
    out += "\n## " + std::string(s.title) + "\n\n| name | size | what |\n| --- | --- | --- |\n";
    for (const Picture& p : s.pictures)
      out += "| `" + p.name + "` | " + size_of(p.svg) + " | " + p.purpose + " |\n";
  }
  return out;
}

int write_all(const std::filesystem::path& dir) {
  // With an error code the call does not throw; a folder that cannot be made shows up below, when
  // the first file fails to open.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  auto sections = all_sections();
  int count = 0;
  for (const Section& s : sections) {
    for (const Picture& p : s.pictures) {
      std::ofstream f(dir / (p.name + ".svg"), std::ios::binary);
      f << p.svg;
      // A stream that never opened also tests false here, so one check covers the open and the
      // write. The first failure ends the run: files already written stay, and the README is not
      // touched.
      if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", (dir / (p.name + ".svg")).c_str());
        return 1;
      }
      ++count;
    }
  }
  std::ofstream f(dir / "README.md", std::ios::binary);
  f << readme(sections);
  if (!f) {
    std::fprintf(stderr, "artgen: cannot write README.md\n");
    return 1;
  }
  std::printf("artgen: wrote %d pictures to %s\n", count, dir.c_str());
  return 0;
}

int write_sheet(const std::string& file, const std::filesystem::path& from) {
  const int cell = 120, cols = 10;
  std::vector<Picture> pictures;
  // The returned list is a temporary that lives until the loop ends, so its pictures can be moved
  // out instead of copied.
  for (Section& s : all_sections())
    for (Picture& p : s.pictures)
      pictures.push_back(std::move(p));
  // Rounds up so that a partly filled last row still gets its space: 45 pictures give (45 + 9) /
  // 10 = 5 rows.
  int rows = static_cast<int>((pictures.size() + cols - 1) / cols);
  SDL_Surface* sheet =
      SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return 1;
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 12, 16, 28, 255));
  int failures = 0;
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Cells fill row by row: picture 23 lands in column 3, row 2, at 360, 240.
    int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * cell;
    SDL_Rect back{cx + 2, cy + 2, cell - 4, cell - 4};
    // Row plus index gives a checkerboard only because cols is even; with an odd cols the shades
    // would line up in vertical stripes.
    SDL_FillRect(sheet, &back,
                 SDL_MapRGBA(sheet->format, (i / cols + i) % 2 ? 30 : 22, 30, 46, 255));
    std::string path = (from / (pictures[i].name + ".svg")).string();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* img = rw ? IMG_LoadSizedSVG_RW(rw, 100, 100) : nullptr;
    // The loader leaves the stream open, so it is closed here whether or not the picture was read.
    if (rw) SDL_RWclose(rw);
    // A missing file and a broken one both end here. The cell stays empty and the loop goes on, so
    // one run reports every bad picture.
    if (!img) {
      std::fprintf(stderr, "artgen: %s does not load: %s\n", path.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    // Centres by the size the loader really returned, which need not be square.
    SDL_Rect dst{cx + (cell - img->w) / 2, cy + (cell - img->h) / 2, img->w, img->h};
    SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(img, nullptr, sheet, &dst);
    std::printf("%3zu  row %zu col %zu  %-22s %dx%d\n", i, i / cols, i % cols,
                pictures[i].name.c_str(), img->w, img->h);
    SDL_FreeSurface(img);
  }
  // The sheet is saved even after load failures; those only turn the exit code into 1.
  int rc = IMG_SavePNG(sheet, file.c_str());
  SDL_FreeSurface(sheet);
  if (rc != 0) {
    std::fprintf(stderr, "artgen: cannot write %s: %s\n", file.c_str(), IMG_GetError());
    return 1;
  }
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = std::filesystem::path(GRIDFLEET_SOURCE_DIR) / "assets" / "images";
  // Copied before the arguments are read, so --out does not change where the sheet reads from.
  std::filesystem::path from = out;
  std::string sheet;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last without its value falls through to the usage text, as does any unknown
    // word. Only --help exits with 0.
    if ((a == "--out" || a == "--from" || a == "--sheet") && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "--out") out = v;
      if (a == "--from") from = v;
      if (a == "--sheet") sheet = v;
    } else {
      std::fprintf(stderr, "usage: gridfleet-artgen [--out DIR] | --sheet FILE.png [--from DIR]\n");
      return a == "--help" ? 0 : 2;
    }
  }
  // A sheet path wins over --out: no SVG is written in that run.
  if (!sheet.empty()) return write_sheet(sheet, from);
  return write_all(out);
}
