#pragma once

#include <string>

#include "synth.h"

namespace soundgen {

// Writes a 16-bit mono PCM WAV file at kSampleRate. Returns false when the file cannot be
// written.
bool write_wav(const std::string& path, const Buffer& samples);

}  // namespace soundgen
