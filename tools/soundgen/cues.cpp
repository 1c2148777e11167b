#include "cues.h"

#include <cmath>

namespace soundgen {
namespace {

// Loudness targets (RMS of the loudest 50 ms). Cues that fire many times a second sit a
// little lower so a full broadside does not drown the explosions.
constexpr double kLoud = 0.24, kMedium = 0.2, kSoft = 0.15, kPeak = 0.89;

Buffer finish(Buffer b, double rms) {
  fade_ends(b, 0.002, 0.015);
  normalise(b, rms, kPeak);
  return b;
}

double note(int semitones_from_a4) {
  return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

// A soft bell: a sine with a quieter octave and twelfth, decaying.
Buffer bell(double f, double seconds, double decay) {
  Buffer b = tone(Wave::sine, f, f, seconds);
  mix(b, tone(Wave::sine, 2 * f, 2 * f, seconds), 0, 0.3f);
  mix(b, tone(Wave::sine, 3 * f, 3 * f, seconds), 0, 0.12f);
  envelope(b, 0.004, decay);
  return b;
}

Buffer part_explosion() {
  Buffer crack = noise(0.5, 1);
  low_pass(crack, 5000, 500);
  low_pass(crack, 6000, 700);
  envelope(crack, 0.003, 0.11);
  Buffer thump = tone(Wave::sine, 170, 60, 0.5);
  envelope(thump, 0.002, 0.12);
  Buffer out = crack;
  mix(out, thump, 0, 0.45f);
  return finish(out, kMedium);
}

Buffer ship_explosion() {
  Buffer roar = noise(1.6, 2);
  low_pass(roar, 3500, 260);
  low_pass(roar, 4000, 320);
  envelope(roar, 0.01, 0.45);
  Buffer boom = tone(Wave::sine, 120, 40, 1.6);
  envelope(boom, 0.005, 0.4);
  Buffer out = roar;
  mix(out, boom, 0, 0.5f);
  // A few late crackles of debris.
  for (int i = 0; i < 5; ++i) {
    Buffer pop = noise(0.08, 10 + static_cast<std::uint32_t>(i));
    low_pass(pop, 2500, 600);
    envelope(pop, 0.001, 0.02);
    mix(out, pop, 0.18 + 0.17 * i, 0.5f - 0.06f * static_cast<float>(i));
  }
  return finish(out, kLoud);
}

Buffer shoot() {
  Buffer body = tone(Wave::triangle, 880, 260, 0.16);
  envelope(body, 0.002, 0.045);
  Buffer air = noise(0.16, 3);
  low_pass(air, 3000, 800);
  envelope(air, 0.001, 0.02);
  mix(body, air, 0, 0.6f);
  low_pass(body, 6000, 2500);
  return finish(body, kSoft);
}

Buffer laser_shot() {
  // A falling sine with a fast vibrato and a detuned twin: the classic zap, kept smooth.
  Buffer a = tone(Wave::sine, 1900, 520, 0.32);
  Buffer b = tone(Wave::sine, 1930, 540, 0.32);
  Buffer wobble = tone(Wave::sine, 38, 38, 0.32);
  for (size_t i = 0; i < a.size(); ++i)
    a[i] = a[i] * (0.8f + 0.2f * wobble[i]) + 0.6f * b[i];
  Buffer edge = tone(Wave::saw, 950, 260, 0.32);
  low_pass(edge, 2500, 900);
  mix(a, edge, 0, 0.25f);
  envelope(a, 0.004, 0.1);
  return finish(a, kSoft);
}

Buffer prise() {
  // A bright rising arpeggio: E6, G#6, B6 and E7.
  Buffer out = silence(0.45);
  const int steps[] = {7, 11, 14, 19};
  for (int i = 0; i < 4; ++i)
    mix(out, bell(note(steps[i] + 12), 0.3, 0.09), 0.055 * i, 0.7f);
  return finish(out, kMedium);
}

Buffer defence_hit() {
  // Inharmonic partials give a metallic knock on armour.
  Buffer out = silence(0.22);
  const double partials[] = {410, 987, 1613, 2342};
  const float gains[] = {1.0f, 0.55f, 0.35f, 0.2f};
  for (int i = 0; i < 4; ++i) {
    Buffer p = tone(Wave::sine, partials[i], partials[i] * 0.97, 0.22);
    envelope(p, 0.001, 0.05 / (1 + 0.5 * i));
    mix(out, p, 0, gains[i]);
  }
  Buffer click = noise(0.03, 4);
  low_pass(click, 4000, 2000);
  envelope(click, 0.0005, 0.006);
  mix(out, click, 0, 0.7f);
  return finish(out, kMedium);
}

Buffer revive() {
  // An upward sweep under a rising major chord: the ship coming back.
  Buffer out = silence(1.0);
  Buffer sweep = tone(Wave::triangle, 220, 880, 0.8);
  low_pass(sweep, 1200, 3000);
  envelope(sweep, 0.3, 0.25);
  mix(out, sweep, 0, 0.35f);
  const int steps[] = {-9, -5, -2, 3};  // C5, E5, G5, C6
  for (int i = 0; i < 4; ++i)
    mix(out, bell(note(steps[i] + 12), 0.6, 0.22), 0.12 * i, 0.6f);
  return finish(out, kMedium);
}

Buffer error() {
  // Two short low buzzes, the second lower: a gentle "no".
  Buffer out = silence(0.36);
  const double pitches[] = {233, 185};
  for (int i = 0; i < 2; ++i) {
    Buffer buzz = tone(Wave::square, pitches[i], pitches[i], 0.13);
    low_pass(buzz, 1400, 900);
    low_pass(buzz, 1600, 1000);
    envelope(buzz, 0.005, 0.07);
    fade_ends(buzz, 0.004, 0.02);
    mix(out, buzz, 0.16 * i);
  }
  return finish(out, kMedium);
}

}  // namespace

std::vector<Cue> all_cues() {
  return {{"PartExplosion", "a part is destroyed", part_explosion()},
          {"ShipExplosion", "a base is destroyed, or a ship is down to its base", ship_explosion()},
          {"Shoot", "a gun launches a fireball or an anti-laser shot", shoot()},
          {"LaserShot", "a laser beam flashes", laser_shot()},
          {"prise", "a prize is caught", prise()},
          {"DefenceHit", "a shield stops a shot", defence_hit()},
          {"revive", "the ship comes back after the advert", revive()},
          {"Error", "a steering point refused", error()}};
}

}  // namespace soundgen
