#pragma once

#include <string>

#include "synth.h"

namespace soundgen {

// Writes mono Ogg Vorbis at `sample_rate` with the encoder's variable bit rate at `quality`
// (-0.1 smallest to 1.0 best). The stream's serial number is fixed, so the same samples
// always give the same file. Returns false when the file cannot be written.
bool write_ogg(const std::string& path, const Buffer& samples, int sample_rate, float quality);

}  // namespace soundgen
