#include "music.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace soundgen {
namespace {

// Music sits under the cues: the loudest 50 ms of a loop is quieter than a gunshot.
constexpr double kMenuLoudness = 0.11, kFightLoudness = 0.13, kStingerLoudness = 0.16;
constexpr double kPeak = 0.89;

double pitch(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// An oscillator whose pitch wavers by `depth` (a fraction) `rate` times a second, starting
// gently after `delay`: a held note that sings rather than buzzes.
Buffer voice(Wave wave, double f, double seconds, double depth = 0, double rate = 5.5,
             double delay = 0.15) {
  Buffer b(static_cast<size_t>(samples_for(seconds)));
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double swell = t < delay ? 0 : std::min(1.0, (t - delay) / 0.3);
    phase += f * (1 + depth * swell * std::sin(2 * std::numbers::pi * rate * t)) / kSampleRate;
    phase -= std::floor(phase);
    b[i] = static_cast<float>(wave_value(wave, phase));
  }
  return b;
}

// A note held for `held` seconds: linear attack, then a linear release of `release` seconds
// after the hold. The buffer is as long as the note sounds.
void hold(Buffer& b, double attack, double held, double release) {
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double g = t < attack ? t / attack : 1;
    if (t > held) g *= std::max(0.0, 1 - (t - held) / release);
    b[i] = static_cast<float>(b[i] * g);
  }
}

// --- Instruments ---------------------------------------------------------------------------

// A warm chord pad voice: three detuned saws through a soft low-pass.
Buffer pad(int midi, double held, double cutoff = 900) {
  const double f = pitch(midi), release = 0.9, length = held + release;
  Buffer b = voice(Wave::saw, f * 0.9965, length);
  mix(b, voice(Wave::saw, f, length), 0, 0.8f);
  mix(b, voice(Wave::saw, f * 1.0042, length), 0, 0.9f);
  low_pass(b, cutoff, cutoff * 0.8);
  low_pass(b, cutoff * 1.2, cutoff);
  hold(b, 0.45, held, release);
  return b;
}

// A plucked string: bright at first, quickly darker.
Buffer pluck(int midi, double seconds) {
  const double f = pitch(midi);
  Buffer b = voice(Wave::saw, f, seconds);
  mix(b, voice(Wave::triangle, f * 2, seconds), 0, 0.3f);
  low_pass(b, 4200, 500);
  envelope(b, 0.002, seconds * 0.35);
  fade_ends(b, 0.001, 0.02);
  return b;
}

// A soft bell with a quieter octave and a touch of the twelfth.
Buffer bell(int midi, double seconds) {
  const double f = pitch(midi);
  Buffer b = voice(Wave::sine, f, seconds);
  mix(b, voice(Wave::sine, 2 * f, seconds), 0, 0.35f);
  mix(b, voice(Wave::sine, 3 * f, seconds), 0, 0.1f);
  envelope(b, 0.004, seconds * 0.3);
  fade_ends(b, 0.001, 0.05);
  return b;
}

// The menus' melody: a breathy flute-like voice.
Buffer flute(int midi, double held) {
  const double f = pitch(midi), release = 0.25;
  Buffer b = voice(Wave::triangle, f, held + release, 0.005, 5);
  mix(b, voice(Wave::sine, f * 2, held + release, 0.005, 5), 0, 0.2f);
  Buffer breath = noise(held + release, static_cast<std::uint32_t>(midi));
  low_pass(breath, 2500, 2500);
  high_pass(breath, 1200);
  mix(b, breath, 0, 0.12f);
  low_pass(b, 3200, 2400);
  hold(b, 0.06, held, release);
  return b;
}

// The fight's lead: a square and a saw, filtered, with a little vibrato.
Buffer lead(int midi, double held) {
  const double f = pitch(midi), release = 0.12;
  Buffer b = voice(Wave::square, f, held + release, 0.006, 6, 0.12);
  mix(b, voice(Wave::saw, f * 1.003, held + release, 0.006, 6, 0.12), 0, 0.6f);
  low_pass(b, 3000, 1800);
  low_pass(b, 3400, 2200);
  hold(b, 0.01, held, release);
  return b;
}

// A round bass: a filtered saw over a sine an octave down.
Buffer bass(int midi, double held, double cutoff = 700) {
  const double f = pitch(midi), release = 0.06;
  Buffer b = voice(Wave::saw, f, held + release);
  low_pass(b, cutoff, cutoff * 0.5);
  low_pass(b, cutoff * 1.3, cutoff * 0.6);
  mix(b, voice(Wave::sine, f / 2, held + release), 0, 0.6f);
  hold(b, 0.006, held, release);
  return b;
}

Buffer kick() {
  Buffer b = tone(Wave::sine, 150, 42, 0.32);
  envelope(b, 0.001, 0.1);
  Buffer click = noise(0.01, 21);
  low_pass(click, 3000, 3000);
  mix(b, click, 0, 0.4f);
  fade_ends(b, 0.0005, 0.02);
  return b;
}

Buffer snare(std::uint32_t seed) {
  Buffer b = noise(0.22, seed);
  low_pass(b, 7000, 3500);
  high_pass(b, 700);
  envelope(b, 0.001, 0.06);
  Buffer body = tone(Wave::triangle, 200, 160, 0.12);
  envelope(body, 0.001, 0.035);
  mix(b, body, 0, 0.7f);
  fade_ends(b, 0.0005, 0.02);
  return b;
}

Buffer hat(std::uint32_t seed, bool open) {
  Buffer b = noise(open ? 0.2 : 0.06, seed);
  high_pass(b, 6000);
  high_pass(b, 6000);
  envelope(b, 0.0005, open ? 0.06 : 0.014);
  fade_ends(b, 0.0005, 0.01);
  return b;
}

// A long hiss that swells and falls: the crash at the end of a win.
Buffer crash() {
  Buffer b = noise(1.6, 77);
  high_pass(b, 3000);
  low_pass(b, 9000, 4000);
  envelope(b, 0.002, 0.45);
  fade_ends(b, 0.0005, 0.1);
  return b;
}

// --- Arranging -------------------------------------------------------------------------------

struct Chord {
  int root;              // the bass note
  std::vector<int> pad;  // the pad's voicing, low to high
};

struct Note {
  double beat, beats;
  int midi;
};

// A song on a grid of beats, rendered into a buffer with room for notes that ring past its
// end; a loop's overhang is folded onto its start, so the last bar runs into the first.
class Song {
 public:
  Song(double bpm, int bars) : beat_(60.0 / bpm), bars_(bars) {
    out_ = silence(seconds(bars * 4.0) + 4.0);
  }
  double seconds(double beats) const { return beats * beat_; }
  double bar_start(int bar) const { return seconds(4.0 * bar); }
  void add(const Buffer& b, double at_beats, float gain) { mix(out_, b, seconds(at_beats), gain); }
  int bars() const { return bars_; }

  Buffer loop() {
    const size_t length = static_cast<size_t>(samples_for(seconds(bars_ * 4.0)));
    Buffer b = out_;
    for (size_t i = length; i < b.size(); ++i)
      b[i - length] += b[i];
    b.resize(length);
    return b;
  }
  Buffer once(double tail_seconds) {
    Buffer b = out_;
    b.resize(static_cast<size_t>(samples_for(seconds(bars_ * 4.0) + tail_seconds)));
    fade_ends(b, 0.002, 0.3);
    return b;
  }

 private:
  double beat_;
  int bars_;
  Buffer out_;
};

void play_melody(Song& song, int bar, const std::vector<Note>& notes,
                 Buffer (*instrument)(int, double), float gain) {
  for (const Note& n : notes)
    song.add(instrument(n.midi, song.seconds(n.beats) * 0.92), 4.0 * bar + n.beat, gain);
}

// --- The menus: calm, D minor, 96 beats a minute, 26 bars (65 s) --------------------------

Buffer menu_loop() {
  const std::vector<Chord> chords = {
      {38, {53, 57, 60, 64}},  // Dm9
      {34, {50, 53, 57, 62}},  // Bbmaj7
      {41, {52, 57, 60, 64}},  // Fmaj7
      {36, {52, 55, 60, 62}},  // Cadd9
      {38, {53, 57, 60, 65}},  // Dm7
      {43, {50, 55, 58, 62}},  // Gm7
      {34, {53, 57, 58, 62}},  // Bbmaj7
      {33, {52, 55, 57, 61}},  // A7
  };
  const std::vector<std::vector<Note>> melody_a = {
      {{0, 1.5, 69}, {1.5, 0.5, 72}, {2, 2, 74}},
      {{0, 1, 77}, {1, 1, 76}, {2, 2, 74}},
      {{0, 1.5, 72}, {1.5, 0.5, 69}, {2, 2, 72}},
      {{0, 3, 67}, {3, 1, 69}},
      {{0, 1, 74}, {1, 1, 76}, {2, 1, 77}, {3, 1, 79}},
      {{0, 2, 81}, {2, 1, 79}, {3, 1, 77}},
      {{0, 2, 74}, {2, 1, 77}, {3, 1, 76}},
      {{0, 4, 73}},
  };
  const std::vector<std::vector<Note>> melody_b = {
      {{0.5, 0.5, 81}, {1, 1, 79}, {2, 1, 77}, {3, 1, 76}},
      {{0, 2, 77}, {2, 2, 74}},
      {{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 81}},
      {{0, 3, 79}, {3, 1, 76}},
      {{0, 1.5, 77}, {1.5, 0.5, 76}, {2, 1, 74}, {3, 1, 72}},
      {{0, 2, 70}, {2, 2, 74}},
      {{0, 1, 77}, {1, 1, 74}, {2, 2, 72}},
      {{0, 2, 76}, {2, 2, 73}},
  };
  Song song(96, 26);
  for (int bar = 0; bar < song.bars(); ++bar) {
    // The last two bars turn back to the first: Gm7, then A7 into Dm9.
    const Chord& c = bar < 24 ? chords[bar % 8] : chords[bar == 24 ? 5 : 7];
    const double b0 = 4.0 * bar;
    const int section = bar / 8;  // 0 intro, 1 melody, 2 second melody, 3 the turn
    for (int m : c.pad)
      song.add(pad(m, song.seconds(4) * 0.97, section == 0 ? 750 : 950), b0, 0.16f);
    if (section == 0 || section == 3) {
      // Bells on the first and third beat, high in the chord.
      song.add(bell(c.pad[3] + 12, 2.4), b0, 0.35f);
      song.add(bell(c.pad[1] + 12, 2.4), b0 + 2, 0.28f);
      if (bar % 2 == 1) song.add(bell(c.pad[2] + 24, 1.6), b0 + 3.5, 0.12f);
    }
    if (section == 1 || section == 2) {
      song.add(bass(c.root, song.seconds(2) * 0.9, 500), b0, 0.5f);
      song.add(bass(section == 1 ? c.root : c.root + 7, song.seconds(1.5) * 0.9, 500), b0 + 2,
               0.42f);
      song.add(bass(c.root + 12, song.seconds(0.5) * 0.8, 500), b0 + 3.5, 0.3f);
      // Eighths through the chord, an octave up.
      static const int up[8] = {0, 1, 2, 3, 2, 1, 2, 3};
      static const int wave[8] = {0, 2, 1, 3, 0, 2, 3, 1};
      for (int i = 0; i < 8; ++i) {
        const int m = c.pad[static_cast<size_t>(section == 1 ? up[i] : wave[i])] + 12;
        song.add(pluck(m, 0.5), b0 + 0.5 * i, i % 2 == 0 ? 0.2f : 0.14f);
      }
      const auto& melody = section == 1 ? melody_a : melody_b;
      play_melody(song, bar, melody[static_cast<size_t>(bar % 8)], flute, 0.34f);
    }
  }
  Buffer b = song.loop();
  normalise(b, kMenuLoudness, kPeak);
  return b;
}

// --- The fight: driving, E minor, 128 beats a minute, 34 bars (63.75 s) --------------------

void drums(Song& song, int bar, bool half_time, bool fill) {
  const double b0 = 4.0 * bar;
  const std::uint32_t seed = static_cast<std::uint32_t>(bar * 16);
  if (half_time) {
    song.add(kick(), b0, 0.75f);
    song.add(kick(), b0 + 2.5, 0.5f);
    song.add(snare(seed), b0 + 2, 0.45f);
    for (int i = 0; i < 4; ++i)
      song.add(hat(seed + static_cast<std::uint32_t>(i), i == 3), b0 + i, 0.18f);
    return;
  }
  for (int i = 0; i < 4; ++i)
    song.add(kick(), b0 + i, i % 2 == 0 ? 0.8f : 0.62f);
  if (bar % 2 == 1) song.add(kick(), b0 + 3.5, 0.45f);
  song.add(snare(seed), b0 + 1, 0.5f);
  song.add(snare(seed + 1), b0 + 3, 0.5f);
  for (int i = 0; i < 8; ++i)
    song.add(hat(seed + 2 + static_cast<std::uint32_t>(i), i == 7), b0 + 0.5 * i,
             i % 2 == 0 ? 0.16f : 0.22f);
  if (fill)
    for (int i = 0; i < 8; ++i)
      song.add(snare(seed + 20 + static_cast<std::uint32_t>(i)), b0 + 2 + 0.25 * i,
               0.18f + 0.04f * static_cast<float>(i));
}

Buffer fight_loop() {
  const std::vector<Chord> verse = {
      {40, {52, 55, 59, 64}},  // Em
      {36, {52, 55, 60, 64}},  // C
      {38, {50, 54, 57, 62}},  // D
      {35, {50, 54, 59, 62}},  // Bm
  };
  const std::vector<Chord> bridge = {
      {45, {52, 57, 60, 64}},  // Am
      {40, {52, 55, 59, 64}},  // Em
      {36, {52, 55, 60, 64}},  // C
      {38, {50, 54, 57, 62}},  // D
  };
  const std::vector<std::vector<Note>> lead_a = {
      {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 83}, {2, 0.5, 81}, {2.5, 0.5, 79}, {3, 1, 76}},
      {{0, 1.5, 79}, {1.5, 0.5, 76}, {2, 2, 72}},
      {{0, 0.5, 74}, {0.5, 0.5, 78}, {1, 1, 81}, {2, 1, 78}, {3, 1, 74}},
      {{0, 3, 78}, {3, 1, 71}},
      {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 83}, {2, 1, 86}, {3, 1, 83}},
      {{0, 2, 84}, {2, 1, 83}, {3, 1, 79}},
      {{0, 1, 81}, {1, 1, 78}, {2, 1, 74}, {3, 1, 78}},
      {{0, 4, 83}},
  };
  const std::vector<std::vector<Note>> lead_b = {
      {{0, 0.75, 83}, {0.75, 0.75, 83}, {1.5, 0.5, 81}, {2, 1, 79}, {3, 1, 76}},
      {{0, 0.75, 84}, {0.75, 0.75, 84}, {1.5, 0.5, 83}, {2, 2, 79}},
      {{0, 0.75, 86}, {0.75, 0.75, 86}, {1.5, 0.5, 84}, {2, 1, 81}, {3, 1, 78}},
      {{0, 2, 83}, {2, 2, 78}},
      {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 0.5, 83}, {1.5, 0.5, 88}, {2, 2, 86}},
      {{0, 1, 84}, {1, 1, 79}, {2, 1, 76}, {3, 1, 79}},
      {{0, 2, 81}, {2, 2, 78}},
      {{0, 2, 83}, {2, 2, 71}},
  };
  // Bars 0-1 the engines start, 2-9 the beat, 10-17 the tune, 18-25 the bridge in half time,
  // 26-33 the tune again and a fill back to the start.
  Song song(128, 34);
  for (int bar = 0; bar < song.bars(); ++bar) {
    const bool in_bridge = bar >= 18 && bar < 26;
    const Chord& c = in_bridge ? bridge[static_cast<size_t>(bar % 4)]
                               : verse[static_cast<size_t>((bar + 2) % 4)];
    const double b0 = 4.0 * bar;
    if (bar >= 2)
      drums(song, bar, in_bridge, bar == 33 || bar == 25);
    else
      song.add(kick(), b0, 0.7f), song.add(kick(), b0 + 2, 0.6f);
    // The bass drives in eighths; in the bridge it holds.
    if (in_bridge) {
      song.add(bass(c.root, song.seconds(4) * 0.95, 450), b0, 0.5f);
    } else {
      static const int line[8] = {0, 0, 12, 0, 0, 12, 7, 12};
      const double cutoff = bar < 2 ? 350 + 250 * (bar * 8) / 16.0 : 800;
      for (int i = 0; i < 8; ++i)
        song.add(bass(c.root + line[i], song.seconds(0.5) * 0.7, cutoff), b0 + 0.5 * i,
                 i % 2 == 0 ? 0.5f : 0.38f);
    }
    const float pad_gain = in_bridge ? 0.15f : 0.08f;
    for (int m : c.pad)
      song.add(pad(m, song.seconds(4) * 0.97, in_bridge ? 1100 : 800), b0, pad_gain);
    if (in_bridge || bar >= 26) {
      // Sixteenths through the chord, two octaves of it.
      static const int order[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 2, 4, 6, 5, 3, 1, 2};
      for (int i = 0; i < 16; ++i) {
        const int k = order[i];
        const int m = c.pad[static_cast<size_t>(k % 4)] + 12 * (1 + k / 4);
        song.add(pluck(m, 0.25), b0 + 0.25 * i, in_bridge ? 0.16f : 0.1f);
      }
    }
    if (bar >= 10 && bar < 18)
      play_melody(song, bar, lead_a[static_cast<size_t>(bar - 10)], lead, 0.2f);
    if (bar >= 26) play_melody(song, bar, lead_b[static_cast<size_t>(bar - 26)], lead, 0.2f);
  }
  Buffer b = song.loop();
  normalise(b, kFightLoudness, kPeak);
  return b;
}

// --- Stingers --------------------------------------------------------------------------------

Buffer win_stinger() {
  // A quick rise through G major into a held chord with a crash.
  Song song(140, 1);
  const int rise[] = {67, 71, 74, 79, 83};
  for (int i = 0; i < 5; ++i)
    song.add(lead(rise[i], song.seconds(0.25) * 0.9), 0.25 * i, 0.3f);
  for (int m : {79, 83, 86})
    song.add(lead(m, 1.3), 1.25, 0.22f);
  for (int m : {55, 59, 62, 67})
    song.add(pad(m, 1.2, 1400), 1.25, 0.14f);
  for (int m : {91, 95, 98})
    song.add(bell(m, 2.0), 1.25, 0.2f);
  song.add(bass(43, 1.2, 600), 1.25, 0.5f);
  song.add(kick(), 1.25, 0.7f);
  song.add(crash(), 1.25, 0.35f);
  for (int i = 0; i < 4; ++i)
    song.add(snare(90 + static_cast<std::uint32_t>(i)), 0.25 * i,
             0.12f + 0.05f * static_cast<float>(i));
  Buffer b = song.once(1.2);
  normalise(b, kStingerLoudness, kPeak);
  return b;
}

Buffer loss_stinger() {
  // Three falling notes in E minor, then a low chord that darkens as it fades.
  Song song(100, 1);
  const int fall[] = {71, 67, 64};
  for (int i = 0; i < 3; ++i)
    song.add(flute(fall[i], song.seconds(0.9)), 1.0 * i, 0.35f);
  for (int m : {40, 47, 52, 55})
    song.add(pad(m, 1.4, 600), 3, 0.18f);
  song.add(bass(28, 1.4, 300), 3, 0.55f);
  Buffer boom = tone(Wave::sine, 90, 35, 1.2);
  envelope(boom, 0.003, 0.35);
  song.add(boom, 3, 0.5f);
  Buffer b = song.once(1.1);
  normalise(b, kStingerLoudness, kPeak);
  return b;
}

}  // namespace

std::vector<Piece> all_music() {
  return {
      {"Music_menu", "main menu, level select and ship editor: calm, D minor, 96 bpm", menu_loop(),
       true},
      {"Music_fight", "a fight, paused with it: driving, E minor, 128 bpm", fight_loop(), true},
      {"Stinger_win", "a fight won: a rise into G major", win_stinger(), false},
      {"Stinger_loss", "a fight lost: three falling notes and a low chord", loss_stinger(), false}};
}

}  // namespace soundgen
