/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, then writes it
 * out in one call.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {
namespace {

// Low byte first, as WAV requires, whatever the host's byte order.
void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

bool write_wav(const std::string& path, const Buffer& samples) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out += "RIFF";
  // Counts what follows this field: the 36 remaining header bytes plus the samples.
  put32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, data_bytes);
  for (float v : samples) {
    // Without the clamp, 2.0 would scale to 65534 and wrap to -2 in 16 bits.
    double clamped = std::clamp(static_cast<double>(v), -1.0, 1.0);
    auto s = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
    put16(out, static_cast<std::uint16_t>(s));
  }
  std::ofstream f(path, std::ios::binary);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open also yields false, as the stream stays failed.
  return static_cast<bool>(f);
}

}  // namespace soundgen
