// gridfleet-soundgen: writes the game's sound cues as WAV files (22050 Hz, 16-bit mono), its
// music as Ogg Vorbis (22050 Hz mono) and the folder's README.md listing both.
//
//   gridfleet-soundgen [--out DIR]     default: assets/sounds of the source tree
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cues.h"
#include "music.h"
#include "ogg_file.h"
#include "wav_file.h"

namespace {

// Small enough for a phone's download (about 2.6 kB a second), clear enough for its speaker.
constexpr float kMusicQuality = -0.1f;

// Rounds to the nearest KB by adding half a unit before the integer division: 1535 bytes give 1
// and 1536 give 2. The error_code overload keeps file_size from throwing, so a 0 in the tables
// means either a file under 512 bytes or a size that could not be read.
std::uintmax_t kilobytes(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  return ec ? 0 : (bytes + 512) / 1024;
}

double seconds(const soundgen::Buffer& samples) {
  return static_cast<double>(samples.size()) / soundgen::kSampleRate;
}

// One line of the README's tables, printed as the tool goes too.
std::string row(const std::string& name, const std::string& file, const std::string& what,
                const soundgen::Buffer& samples, const std::string& path) {
  // The size comes from the disk, not from the samples, so the clip must already be written to
  // path when this runs. The j in %ju matches the uintmax_t that kilobytes returns.
  std::printf("%-14s %6.2f s  %4ju KB  peak %.2f  loudest 50 ms rms %.3f\n", name.c_str(),
              seconds(samples), kilobytes(path), soundgen::peak_of(samples),
              soundgen::loudest_window_rms(samples));
  char line[512];
  // snprintf cuts the row at 511 characters, and the closing bar and newline would be the first to
  // go, so names and descriptions must stay well below that.
  std::snprintf(line, sizeof line, "| %s | %s | %.2f s | %ju KB | %s |\n", name.c_str(),
                file.c_str(), seconds(samples), kilobytes(path), what.c_str());
  return line;
}

}  // namespace

// Returns 0 on success or for --help, 2 for other bad arguments and 1 at the first failed write.
// Clips written before a failure stay on disk, and the README comes last, so it is reached only
// once every clip has been written.
int main(int argc, char** argv) {
  std::filesystem::path out = std::filesystem::path(GRIDFLEET_SOURCE_DIR) / "assets" / "sounds";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A trailing --out with no value fails this test and ends in the usage message. If the option
    // is repeated, the last folder wins.
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: gridfleet-soundgen [--out DIR]\n");
      return a == "--help" ? 0 : 2;
    }
  }
  std::error_code ec;
  // The result in ec is not examined here; the writes below do the reporting. A folder that
  // already exists is not an error.
  std::filesystem::create_directories(out, ec);
  std::string cues, music;
  for (const soundgen::Cue& cue : soundgen::all_cues()) {
    const std::string file = cue.name + ".wav";
    const std::string path = (out / file).string();
    if (!soundgen::write_wav(path, cue.samples)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    cues += row(cue.name, file, cue.what, cue.samples, path);
  }
  for (const soundgen::Piece& piece : soundgen::all_music()) {
    const std::string file = piece.name + ".ogg";
    const std::string path = (out / file).string();
    if (!soundgen::write_ogg(path, piece.samples, soundgen::kSampleRate, kMusicQuality)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    music += row(piece.name, file, (piece.loops ? "loop; " : "once; ") + piece.what, piece.samples,
                 path);
  }
  // Binary mode keeps each newline a single byte on every platform, so the text does not vary with
  // the system that runs the tool.
  std::ofstream readme(out / "README.md", std::ios::binary);
  readme << "# Sounds\n\n"
            "Written by `gridfleet-soundgen` (tools/soundgen), a small synthesiser: every clip "
            "is\ncomputed from its notes and a seeded noise source, so the same program always "
            "writes the\nsame files. Edit the generator, not the files, then run "
            "`gridfleet-soundgen`. The game\nasks for a clip as \"sounds/\" + name.\n\n"
            "## Cues (WAV, 22050 Hz, 16-bit mono)\n\n"
            "| name | file | length | size | played when |\n|---|---|---|---|---|\n"
         << cues
         << "\n## Music (Ogg Vorbis, 22050 Hz mono, variable bit rate at the lowest quality)\n\n"
            "A loop's last bar rings on into its first (the notes that sound past the end are "
            "folded\nonto the start), so it repeats without a seam; each plays over a minute "
            "before it does.\nThe music follows the music volume, the cues the effects "
            "volume.\n\n"
            "| name | file | length | size | where |\n|---|---|---|---|---|\n"
         << music;
  if (!readme) {
    std::fprintf(stderr, "soundgen: cannot write README.md\n");
    return 1;
  }
  return 0;
}
