/*
 * Builds sounds as buffers of float samples at kSampleRate and shapes them. Tones, noise and
 * silence come back as new buffers, while mixing, filters, envelopes and levelling change the
 * caller's buffer in place, so the order of calls is part of the sound. Levelling measures the
 * buffer as it stands, so it belongs after the other steps. Nothing is kept between calls, and
 * noise depends only on its length and seed.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

int samples_for(double seconds) {
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

Buffer silence(double seconds) {
  return Buffer(static_cast<size_t>(samples_for(seconds)), 0.0f);
}

// Grows dst when src runs past its end: 0.3 s mixed in at 0.165 s stretches a 0.45 s buffer to
// 0.465 s. Sums are not limited here. at_seconds must not be negative, since it becomes an
// unsigned index.
void mix(Buffer& dst, const Buffer& src, double at_seconds, float gain) {
  size_t at = static_cast<size_t>(samples_for(at_seconds));
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i)
    dst[at + i] += gain * src[i];
}

// Expects phase in cycles, from 0 up to but not including 1. The triangle starts at its top: 1 at
// phase 0, -1 at 0.5.
double wave_value(Wave wave, double phase) {
  switch (wave) {
    case Wave::sine:
      return std::sin(2 * std::numbers::pi * phase);
    case Wave::triangle:
      return 4 * std::fabs(phase - 0.5) - 1;
    case Wave::square:
      return phase < 0.5 ? 1 : -1;
    case Wave::saw:
      return 2 * phase - 1;
  }
  return 0;
}

Buffer tone(Wave wave, double f0, double f1, double seconds) {
  Buffer b(static_cast<size_t>(samples_for(seconds)));
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / static_cast<double>(b.size());
    // The glide is even in pitch, not in hertz: 220 to 880 passes 440 halfway. Both ends must be
    // above zero.
    double f = f0 * std::pow(f1 / f0, t);
    // Adding up phase step by step keeps the wave continuous while f changes.
    phase += f / kSampleRate;
    phase -= std::floor(phase);
    b[i] = static_cast<float>(wave_value(wave, phase));
  }
  return b;
}

Buffer noise(double seconds, std::uint32_t seed) {
  Buffer b(static_cast<size_t>(samples_for(seconds)));
  std::uint32_t s = seed * 2654435761u + 12345u;
  for (float& v : b) {
    s = s * 1664525u + 1013904223u;
    // The upper 24 bits, divided by 2^23 and shifted down, give values from -1 to just under 1.
    v = static_cast<float>((s >> 8) / 8388608.0 - 1.0);
  }
  return b;
}

void low_pass(Buffer& b, double c0, double c1) {
  double y = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / static_cast<double>(b.size());
    double c = c0 * std::pow(c1 / c0, t);
    // A higher cutoff brings a nearer 1, so y follows the input more closely.
    double a = 1 - std::exp(-2 * std::numbers::pi * c / kSampleRate);
    y += a * (b[i] - y);
    b[i] = static_cast<float>(y);
  }
}

void high_pass(Buffer& b, double cutoff) {
  double a = std::exp(-2 * std::numbers::pi * cutoff / kSampleRate);
  double prev_x = 0, y = 0;
  for (float& v : b) {
    y = a * (y + v - prev_x);
    // The input must be saved before v is overwritten with the output.
    prev_x = v;
    v = static_cast<float>(y);
  }
}

void envelope(Buffer& b, double attack, double decay) {
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // After the attack the gain falls to about 37 % in each decay seconds. A zero attack skips the
    // ramp, so nothing is divided by it.
    double g = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    b[i] = static_cast<float>(b[i] * g);
  }
}

void fade_ends(Buffer& b, double in_seconds, double out_seconds) {
  size_t in = static_cast<size_t>(samples_for(in_seconds));
  size_t out = static_cast<size_t>(samples_for(out_seconds));
  for (size_t i = 0; i < b.size(); ++i) {
    double g = 1;
    if (i < in) g = static_cast<double>(i) / static_cast<double>(in);
    // In a buffer shorter than both fades together, the two gains multiply where they overlap.
    if (i + out > b.size()) g *= static_cast<double>(b.size() - i) / static_cast<double>(out);
    b[i] = static_cast<float>(b[i] * g);
  }
}

double peak_of(const Buffer& b) {
  double p = 0;
  for (float v : b)
    p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

double loudest_window_rms(const Buffer& b) {
  // Weighted like a phone speaker, which gives little below a few hundred hertz: a deep
  // boom that measures loud would barely be heard.
  Buffer heard = b;
  high_pass(heard, kLoudnessHighPass);
  size_t w = static_cast<size_t>(samples_for(0.05));
  if (b.size() < w) w = b.size();
  if (w == 0) return 0;
  double sum = 0, best = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    sum += static_cast<double>(heard[i]) * heard[i];
    // Dropping the sample that leaves the window keeps the sum current without adding up the whole
    // window at every step.
    if (i >= w) sum -= static_cast<double>(heard[i - w]) * heard[i - w];
    if (i + 1 >= w) best = std::max(best, sum);
  }
  return std::sqrt(best / static_cast<double>(w));
}

void normalise(Buffer& b, double target_rms, double peak) {
  double rms = loudest_window_rms(b);
  // Silence has no level to scale from, so it is left as it is.
  if (rms <= 0) return;
  double gain = target_rms / rms;
  // Soft knee above 70 % of the peak so loud transients round off instead of clipping.
  double knee = 0.7 * peak;
  for (float& v : b) {
    double x = v * gain, m = std::fabs(x);
    // With peak 0.89 the knee is 0.623, and a sample scaled to 0.89 comes out near 0.826. The
    // rounding follows the gain, so a loud clip can end slightly below target_rms.
    if (m > knee) m = knee + (peak - knee) * std::tanh((m - knee) / (peak - knee));
    v = static_cast<float>(x < 0 ? -m : m);
  }
}

}  // namespace soundgen
