#pragma once

#include <cstdint>
#include <vector>

// A very small synthesiser: everything is computed from the sample index and a seeded
// noise source, so the same program always writes the same clips.
namespace soundgen {

inline constexpr int kSampleRate = 22050;

using Buffer = std::vector<float>;

Buffer silence(double seconds);
int samples_for(double seconds);

// Mixes `src` into `dst` starting at `at_seconds`, growing `dst` if needed.
void mix(Buffer& dst, const Buffer& src, double at_seconds, float gain = 1.0f);

// Oscillators whose frequency glides exponentially from f0 to f1 over the clip.
enum class Wave { sine, triangle, square, saw };
// One period of the wave, at `phase` in [0, 1).
double wave_value(Wave wave, double phase);
Buffer tone(Wave wave, double f0, double f1, double seconds);

// White noise, the same sequence for the same seed.
Buffer noise(double seconds, std::uint32_t seed);

// A one-pole low-pass whose cut-off glides from c0 to c1 Hz; run twice for a softer slope.
void low_pass(Buffer& b, double c0, double c1);
void high_pass(Buffer& b, double cutoff);

// Envelopes: attack then exponential decay with the given time constant, and a linear
// fade at both ends so no clip starts or stops with a click.
void envelope(Buffer& b, double attack, double decay);
void fade_ends(Buffer& b, double in_seconds, double out_seconds);

// Scales the clip so its loudest 50 ms window has the given RMS, then keeps peaks below
// `peak` with a soft limiter. This is what keeps the cues at a balanced loudness.
void normalise(Buffer& b, double target_rms, double peak);

// Loudness is measured after a first-order high-pass at this frequency.
inline constexpr double kLoudnessHighPass = 250;

double peak_of(const Buffer& b);
// RMS of the loudest 50 ms, after the loudness high-pass.
double loudest_window_rms(const Buffer& b);

}  // namespace soundgen
