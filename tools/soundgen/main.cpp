// gridfleet-soundgen: writes the game's sound cues as WAV files (22050 Hz, 16-bit mono).
//
//   gridfleet-soundgen [--out DIR]     default: assets/sounds of the source tree
#include <cstdio>
#include <filesystem>
#include <string>

#include "cues.h"
#include "wav_file.h"

int main(int argc, char** argv) {
  std::filesystem::path out = std::filesystem::path(GRIDFLEET_SOURCE_DIR) / "assets" / "sounds";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: gridfleet-soundgen [--out DIR]\n");
      return a == "--help" ? 0 : 2;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  for (const soundgen::Cue& cue : soundgen::all_cues()) {
    std::string path = (out / (cue.name + ".wav")).string();
    if (!soundgen::write_wav(path, cue.samples)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-14s %5.2f s  peak %.2f  loudest 50 ms rms %.3f\n", cue.name.c_str(),
                static_cast<double>(cue.samples.size()) / soundgen::kSampleRate,
                soundgen::peak_of(cue.samples), soundgen::loudest_window_rms(cue.samples));
  }
  return 0;
}
