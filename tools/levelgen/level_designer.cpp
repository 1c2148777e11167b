#include "tools/levelgen/level_designer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "game/rules/boss_levels.h"
#include "game/rules/cell_code.h"
#include "game/rules/level_files.h"
#include "game/rules/part_definitions.h"

namespace levelgen {
namespace {

// Ships are mirrored about the base's column; column 9 stays empty.
constexpr int kRows = 10;
constexpr int kCentre = 4;
constexpr int kBaseRow = 6;

// What the levels bring: a part code with the direction marks it arrives with. "><"
// arrives as a mirrored pair, ">" on the left and "<" on the right. Guns and anti-lasers
// always face the player ("^"); blocks, shields and healers also come turned.
struct Arrival {
  const char* code;
  const char* marks;
};

// A level that brings something new. The level select badges it and its start panel marks
// the tile of the part code in the last new cell text of the file, and only the guns,
// plain blocks, shields, anti-lasers and healers have a tile: so every level that brings
// news brings one of those, its headline, last in this list and last in its file. Shaped
// blocks and the asteroid block, which have no tile, ride along before it.
struct News {
  int level;
  std::vector<Arrival> arrivals;  // the riders, then the headline
};

const std::vector<News>& news_by_level() {
  static const std::vector<News> news = {
      {1, {{"A0", "^"}}},
      {3, {{"A1", "^"}}},
      {5, {{"D0", "^"}}},
      {7, {{"D0", "V"}}},
      {10, {{"A2", "^"}}},
      {14, {{"D0", "><"}}},
      {18, {{"S0", "^"}, {"A3", "^"}}},
      {22, {{"B0", "^"}}},
      {26, {{"A4", "^"}}},
      {30, {{"S0", "V"}, {"H0", "^"}}},
      {34, {{"D1", "^"}, {"S1", "^"}, {"H0", "V"}}},
      {38, {{"S0", "><"}, {"S2", "^"}, {"E0", "^"}}},
      {42, {{"S1", "V"}, {"S2", "V"}, {"B2", "^"}}},
      {46, {{"D1", "V"}, {"S2", "><"}, {"H0", "><"}}},
      {50, {{"S3", "^"}, {"C0", "^"}}},
      {54, {{"S3", "V"}, {"S1", "><"}, {"E0", "V"}}},
      {58, {{"S4", "^"}, {"B1", "^"}}},
      {62, {{"S4", "V"}, {"S3", "><"}, {"E1", "^"}}},
      {66, {{"S5", "^"}, {"S5", "V"}, {"E0", "><"}}},
      {70, {{"S5", "><"}, {"B3", "^"}}},
      {75, {{"S6", "^"}, {"S6", "V"}, {"S4", "><"}, {"E1", "V"}}},
      {80, {{"S6", "><"}, {"C1", "^"}}},
      {85, {{"S7", "^"}, {"S7", "V"}, {"S8", "^"}, {"E2", "^"}}},
      {90, {{"S7", "><"}, {"S8", "V"}, {"S8", "><"}, {"D1", "><"}, {"E2", "V"}}},
      {96, {{"B4", "^"}}},
  };
  return news;
}
// Shields look the same turned either way, so only the small one also arrives as a pair:
// a pair of the big ones would outweigh the rest of its ship.

char mirror_mark(char m) {
  return m == '>' ? '<' : m == '<' ? '>' : m;
}
std::string mirrored(const std::string& text) {
  return text.substr(0, 2) + std::string(1, mirror_mark(text[2]));
}

// The part table's row of a cell text or a part code; the designer writes only valid ones.
const game::PartDefinition& part_of(std::string_view text) {
  const std::optional<game::PartCode> code = game::PartCode::of_entry(text);
  if (!code) throw std::logic_error("not a part: " + std::string(text));
  return code->definition();
}
float power_of(const std::string& text) {
  const game::PartDefinition& p = part_of(text);
  return static_cast<float>(p.shots.value_or(0) * p.strength.value_or(0)) /
         (8.0f / std::max(p.speed.value_or(0.0f), 1e-6f));
}
float defence_of(const std::string& text) {
  const game::PartDefinition& p = part_of(text);
  return static_cast<float>(p.defence.value_or(0) + p.active_defence.value_or(0));
}
bool is_gun(std::string_view code) {
  return part_of(code).gun.has_value();
}

// A part to place: on the centre column, or as a pair mirrored about it (text on the
// left, its mirror on the right).
struct Unit {
  std::string text;
  bool pair = false;
  bool spine = false;  // on the base's column in front of the base
  float value() const { return (pair ? 2.0f : 1.0f) * (power_of(text) + defence_of(text)); }
  float power() const { return (pair ? 2.0f : 1.0f) * power_of(text); }
};

// The ladder: what a level's ship is made of, set at a few levels with straight lines
// between them. Fire power (the ship power measure of its guns: what they deal in a second
// when every shot hits), the share of it that lasers may take (beams strike at once,
// fireballs can be dodged, and dodging is the skill the fights reward), the points of its
// blocks, the points its shields may have, its healers, and the points on the base's column
// in front of the base: what the player's aimed fire must break through first, which sets
// how long a fight lasts.
struct Rung {
  int level;
  float guns, laser_share, blocks, shields, healers, front;
};

std::vector<Rung> ladder() {
  std::vector<Rung> rungs = {
      {1, 0.75f, 0, 0, 0, 0, 0},         {5, 2.5f, 0, 10, 0, 0, 10},
      {10, 4, 0, 20, 0, 0, 10},          {20, 8, 0.2f, 40, 0, 0, 15},
      {40, 18, 0.1f, 70, 27, 1, 20},     {60, 30, 0.15f, 100, 30, 1, 25},
      {80, 50, 0.3f, 140, 60, 2, 30},    {100, 70, 0.35f, 180, 110, 2, 35},
      {120, 90, 0.35f, 220, 140, 3, 40},
  };
  if (const char* curve = std::getenv("LG_CURVE")) {
    rungs.clear();
    std::string text = curve;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find(',', at);
      if (end == std::string::npos) end = text.size();
      Rung r{};
      std::sscanf(text.substr(at, end - at).c_str(), "%d:%f:%f:%f:%f:%f:%f", &r.level, &r.guns,
                  &r.laser_share, &r.blocks, &r.shields, &r.healers, &r.front);
      rungs.push_back(r);
      at = end + 1;
    }
  }
  return rungs;
}

Rung rung_at(int level) {
  static const std::vector<Rung> rungs = ladder();
  if (level <= rungs.front().level) return rungs.front();
  for (size_t i = 1; i < rungs.size(); ++i) {
    if (level > rungs[i].level) continue;
    const Rung& a = rungs[i - 1];
    const Rung& b = rungs[i];
    const float t = static_cast<float>(level - a.level) / static_cast<float>(b.level - a.level);
    auto mix = [t](float x, float y) { return x + t * (y - x); };
    return {level,
            mix(a.guns, b.guns),
            mix(a.laser_share, b.laser_share),
            mix(a.blocks, b.blocks),
            mix(a.shields, b.shields),
            mix(a.healers, b.healers),
            mix(a.front, b.front)};
  }
  return rungs.back();
}

// What a level asks of its ship: the ladder's rung, eased for the level that brings a new
// kind of part and the one after it, raised for a boss, most for the last.
// Pairs of level and value, straight lines between them.
using Curve = std::vector<std::pair<int, float>>;

float curve_at(const Curve& c, int level) {
  if (level <= c.front().first) return c.front().second;
  for (size_t i = 1; i < c.size(); ++i) {
    if (level > c[i].first) continue;
    const float t = static_cast<float>(level - c[i - 1].first) /
                    static_cast<float>(c[i].first - c[i - 1].first);
    return c[i - 1].second + t * (c[i].second - c[i - 1].second);
  }
  return c.back().second;
}

Curve curve_from(const char* env, Curve fallback) {
  const char* text = std::getenv(env);
  if (!text) return fallback;
  Curve c;
  std::string t = text;
  for (size_t at = 0; at < t.size();) {
    size_t end = t.find(',', at);
    if (end == std::string::npos) end = t.size();
    int level = 0;
    float value = 0;
    std::sscanf(t.substr(at, end - at).c_str(), "%d:%f", &level, &value);
    c.push_back({level, value});
    at = end + 1;
  }
  return c;
}

// How strong each stretch of the ladder is made, against what the simulated player brings
// there: a factor on the rung's fire power (how hard the fight is), and one on its blocks,
// shields and spine (how long it lasts).
float fire_factor(int level) {
  static const Curve c = curve_from("LG_FIRE", {{5, 1.458f},
                                                {15, 1.744f},
                                                {25, 2.047f},
                                                {35, 4.144f},
                                                {45, 5.018f},
                                                {55, 2.736f},
                                                {65, 2.407f},
                                                {75, 2.870f},
                                                {85, 2.674f},
                                                {95, 2.486f},
                                                {105, 3.431f},
                                                {115, 2.822f}});
  return curve_at(c, level);
}
float hull_factor(int level) {
  static const Curve c = curve_from("LG_HULL", {{5, 0.154f},
                                                {15, 0.396f},
                                                {25, 0.398f},
                                                {35, 1.663f},
                                                {45, 1.241f},
                                                {55, 2.140f},
                                                {65, 2.365f},
                                                {75, 1.983f},
                                                {85, 0.619f},
                                                {95, 0.862f},
                                                {105, 1.500f},
                                                {115, 2.500f}});
  return curve_at(c, level);
}

// How much stronger than the levels around it each boss is made: its fire power, and its
// blocks, shields and spine.
float boss_fire(int level) {
  static const Curve c = curve_from("LG_BOSS_FIRE", {{10, 1.550f},
                                                     {20, 2.197f},
                                                     {30, 0.800f},
                                                     {40, 1.300f},
                                                     {50, 0.850f},
                                                     {60, 0.820f},
                                                     {70, 1.199f},
                                                     {80, 0.800f},
                                                     {90, 0.640f},
                                                     {100, 0.900f},
                                                     {110, 0.652f},
                                                     {120, 0.620f}});
  return curve_at(c, level);
}
float boss_hull(int level) {
  static const Curve c = curve_from("LG_BOSS_HULL", {{10, 1.200f},
                                                     {20, 1.200f},
                                                     {30, 1.000f},
                                                     {40, 1.200f},
                                                     {50, 1.261f},
                                                     {60, 2.431f},
                                                     {70, 3.638f},
                                                     {80, 3.556f},
                                                     {90, 1.755f},
                                                     {100, 1.952f},
                                                     {110, 3.500f},
                                                     {120, 4.800f}});
  return curve_at(c, level);
}

// Levels whose fire is eased on its own: where a new kind of part made the level a wall that
// its neighbours are not; or raised, where the level after one would fall too far below the
// ship that brought it (level 85's laser shields).
float level_ease(int level) {
  static const Curve c = curve_from(
      "LG_EASE",
      {{38, 0.880f},  {42, 0.880f},  {46, 0.933f},  {58, 0.600f},  {65, 0.920f},  {66, 0.720f},
       {68, 0.820f},  {69, 0.900f},  {75, 0.870f},  {85, 0.821f},  {86, 1.350f},  {91, 0.900f},
       {92, 0.850f},  {93, 0.850f},  {94, 0.860f},  {95, 0.800f},  {104, 0.870f}, {105, 0.880f},
       {106, 0.933f}, {107, 0.880f}, {108, 0.933f}, {109, 0.900f}, {111, 0.880f}, {113, 0.880f},
       {117, 0.880f}, {118, 0.870f}, {119, 0.880f}});
  for (const auto& [at, factor] : c)
    if (at == level) return factor;
  return 1.0f;
}

// A boss is a bigger ship than its neighbours, with a longer spine: the fight is longer and
// harder.
constexpr float kBossFront = 10;

Rung plan_for(int level, bool boss, bool new_code_here, bool new_code_before) {
  Rung r = rung_at(level);
  float fire = fire_factor(level);
  float hull = hull_factor(level);
  if (boss) {
    fire *= boss_fire(level);
    hull *= boss_hull(level);
  } else if (new_code_here) {
    fire *= 0.92f;
  } else if (new_code_before) {
    fire *= 0.96f;
  }
  r.guns *= fire * level_ease(level);
  r.blocks *= hull;
  r.shields *= hull;
  r.front = (r.front + (boss ? kBossFront : 0.0f)) * std::sqrt(hull);
  return r;
}

struct Pool {
  std::set<std::string> texts;     // unlocked cell texts
  std::vector<std::string> codes;  // unlocked part codes, oldest first

  bool has(const std::string& t) const { return texts.count(t) > 0; }
  // Unlocked codes of one of the given types, oldest first.
  std::vector<std::string> of_types(const std::string& types) const {
    std::vector<std::string> out;
    for (const auto& c : codes)
      if (types.find(c[0]) != std::string::npos) out.push_back(c);
    return out;
  }
  // Marks unlocked for a code, for a centre cell (^ or V) or a left cell (^, V or >).
  std::vector<char> marks(const std::string& code, bool centre) const {
    std::vector<char> out;
    for (char m : std::string(centre ? "^V" : "^V>"))
      if (has(code + m)) out.push_back(m);
    return out;
  }
};

class Designer {
 public:
  Designer(int level, bool boss, const Pool& pool, const std::vector<std::string>& new_texts,
           std::string headline, const Rung& plan)
      : level_(level),
        boss_(boss),
        pool_(pool),
        new_texts_(new_texts),
        headline_(std::move(headline)),
        plan_(plan),
        random_(static_cast<uint32_t>(level) * 2654435761u + 12345u) {}

  game::EnemyShipGrid design() {
    choose_units();
    game::EnemyShipGrid grid = lay_out();
    put_headline_last(grid);
    return grid;
  }

 private:
  uint32_t roll(uint32_t n) { return static_cast<uint32_t>(random_() % n); }

  float total() const {
    float sum = 10.0f;  // the base
    for (const auto& u : units_)
      sum += u.value();
    return sum;
  }
  float power() const {
    float sum = 0;
    for (const auto& u : units_)
      sum += u.power();
    return sum;
  }
  // Fire power of the guns of some types ("AB"), or of one kind ("A2").
  float power_of_types(const std::string& types) const {
    float sum = 0;
    for (const auto& u : units_)
      if (types.size() == 2 && std::isdigit(static_cast<unsigned char>(types[1]))
              ? u.text.compare(0, 2, types) == 0
              : types.find(u.text[0]) != std::string::npos)
        sum += u.power();
    return sum;
  }
  // Parts of the given types, every part for "".
  int count(const std::string& types) const {
    int n = 0;
    for (const auto& u : units_)
      if (types.empty() || types.find(u.text[0]) != std::string::npos) n += u.pair ? 2 : 1;
    return n;
  }

  // A unit of code with an unlocked mark; a pair when pair is set.
  Unit unit_of(const std::string& code, bool pair) {
    if (is_gun(code)) return {code + "^", pair};
    const std::vector<char> marks = pool_.marks(code, !pair);
    return {code + std::string(1, marks[roll(static_cast<uint32_t>(marks.size()))]), pair};
  }

  void choose_units() {
    // What this level brings comes first, so it is sure to be there.
    for (const std::string& t : new_texts_) {
      if (t[2] == '<') continue;  // arrives with its ">" mirror
      // A rider comes as a pair: so it finds a place ahead of the headline in the file
      // without standing on the base's column in front of the base.
      const bool rider = !headline_.empty() && t.compare(0, 2, headline_) != 0;
      const bool pair =
          t[2] == '>' || rider || (is_gun(t) && level_ > 1 && 2 * power_of(t) <= plan_.guns + 0.5f);
      units_.push_back({t, pair});
    }
    if (level_ == 1) {
      // The first fight: two basic guns beside the base, nothing more.
      units_ = {{"A0^", true}};
      return;
    }
    // A ship keeps some of its grid free: room for every part to touch the ship, and for a
    // boss's wings.
    const int most_parts = boss_ ? 62 : 52;
    auto room = [&](const Unit& u) { return count("") + (u.pair ? 2 : 1) <= most_parts; };

    // Guns: fireball guns and lasers, lasers up to their share of the fire power. Of each,
    // the newest kinds take most of it, the two before less: 3 : 2 : 1. The kind furthest
    // below its share comes next, so that neighbouring levels are made alike. One Laser
    // blast at most.
    const std::vector<std::string> guns = pool_.of_types("AB");
    const std::vector<std::string> fire_guns = pool_.of_types("A");
    const std::vector<std::string> lasers = pool_.of_types("B");
    const float laser_aim = lasers.empty() ? 0.0f : plan_.laser_share * plan_.guns;
    auto fits_power = [&](const Unit& u) {
      return room(u) && u.power() <= plan_.guns - power() + 0.5f;
    };
    auto next_kind = [&](const std::vector<std::string>& kinds, float aim) {
      std::string best;
      float best_gap = 0;
      const size_t newest = std::min<size_t>(kinds.size(), 3);
      float weights = 0;
      for (size_t i = 0; i < newest; ++i)
        weights += static_cast<float>(3 - i);
      for (size_t i = 0; i < newest; ++i) {
        const std::string& code = kinds[kinds.size() - 1 - i];
        if (code == "B4" && has("B4^")) continue;
        const float gap = aim * static_cast<float>(3 - i) / weights - power_of_types(code);
        if (best.empty() || gap > best_gap) {
          best = code;
          best_gap = gap;
        }
      }
      return best;
    };
    while (power() < plan_.guns - 0.3f) {
      const bool laser = !lasers.empty() && power_of_types("B") < laser_aim;
      const std::string code =
          laser ? next_kind(lasers, laser_aim) : next_kind(fire_guns, plan_.guns - laser_aim);
      std::optional<Unit> pick;
      // The chosen kind as a pair, else alone, else the strongest older kind that fits.
      // Lasers only up to their share: a pair that would take them past it comes alone.
      auto fits_share = [&](const Unit& u) {
        return !laser || !u.pair || power_of_types("B") + u.power() <= laser_aim + 0.5f;
      };
      if (!code.empty())
        for (const Unit& u : {unit_of(code, true), unit_of(code, false)})
          if (!pick && fits_power(u) && fits_share(u) && (u.text != "B4^" || !u.pair)) pick = u;
      for (auto g = guns.rbegin(); !pick && g != guns.rend(); ++g)
        if (*g != "B4" && fits_power(unit_of(*g, false))) pick = unit_of(*g, false);
      if (!pick) break;
      units_.push_back(*pick);
    }
    // Every ship fights back, even when a part this level brought left little room.
    if (count("AB") == 0) units_.push_back(unit_of(guns.front(), false));
    // Anti-lasers once they exist: a pair in front, two pairs late on.
    const std::vector<std::string> anti = pool_.of_types("C");
    if (!anti.empty()) {
      const int wanted = level_ >= 90 ? 4 : 2;
      while (count("C") < wanted) {
        const Unit u = unit_of(anti[roll(static_cast<uint32_t>(anti.size()))], true);
        if (!room(u)) break;
        units_.push_back(u);
      }
    }
    // Shields up to their points, counting one this level brought; the strongest first.
    const std::vector<std::string> shields = pool_.of_types("E");
    if (!shields.empty()) {
      float shield = 0;
      for (const Unit& u : units_)
        if (u.text[0] == 'E') shield += u.value();
      for (int i = 0; i < 3; ++i) {
        std::optional<Unit> pick;
        for (const auto& e : shields)
          for (const Unit& u : {unit_of(e, false), unit_of(e, true)})
            if (shield + u.value() <= plan_.shields + 0.5f && room(u) &&
                (!u.pair || !pool_.marks(e, false).empty()) && (!pick || u.value() > pick->value()))
              pick = u;
        if (!pick) break;
        units_.push_back(*pick);
        shield += pick->value();
      }
    }
    // Healers beside what they mend.
    if (pool_.has("H0^") || pool_.has("H0V")) {
      const int wanted = static_cast<int>(std::lround(plan_.healers));
      while (count("H") < wanted) {
        const Unit u = unit_of("H0", wanted - count("H") >= 2);
        if (!room(u)) break;
        units_.push_back(u);
      }
    }
    // Blocks up to their points, the newest kinds mostly; the first of them stand on the
    // base's column in front of the base, the spine the player's aimed fire meets first.
    const std::vector<std::string> blocks = pool_.of_types("DS");
    float armour = 0;
    for (const Unit& u : units_)
      if (u.text[0] == 'D' || u.text[0] == 'S') armour += u.value();
    const int spine = blocks.empty() ? 0 : static_cast<int>(plan_.front / 10.0f);
    for (int i = 0; i < spine && i < kBaseRow; ++i) {
      const size_t newest = std::min<size_t>(blocks.size(), 4);
      Unit u = unit_of(blocks[blocks.size() - 1 - roll(static_cast<uint32_t>(newest))], false);
      u.spine = true;
      units_.push_back(u);
      armour += u.value();
    }
    while (!blocks.empty() && armour < plan_.blocks - 5) {
      const size_t newest = std::min<size_t>(blocks.size(), 4);
      const std::string code = blocks[blocks.size() - 1 - roll(static_cast<uint32_t>(newest))];
      const Unit pair = unit_of(code, true);
      const Unit single = unit_of(code, false);
      const Unit& u = armour + pair.value() <= plan_.blocks + 5 ? pair : single;
      if (!room(u)) break;
      units_.push_back(u);
      armour += u.value();
    }
  }

  bool has(const std::string& text) const {
    return std::any_of(units_.begin(), units_.end(), [&](const Unit& u) { return u.text == text; });
  }

  // Places the units around the base: shields beside the base, guns in front of it,
  // healers where they touch most parts, blocks close around; every part touches the ship.
  game::EnemyShipGrid lay_out() {
    game::EnemyShipGrid grid(kRows, 10, std::nullopt);
    grid(kBaseRow, kCentre) = "O0^";
    std::stable_sort(units_.begin(), units_.end(), [](const Unit& a, const Unit& b) {
      return rank(a.text[0]) < rank(b.text[0]);
    });
    // The riders go last, into the cells before the headline's where they can.
    auto rider = [&](const Unit& u) {
      return !headline_.empty() && is_new(u.text) && u.text.compare(0, 2, headline_) != 0;
    };
    // The spine first, from the base forwards.
    int spine_row = kBaseRow - 1;
    for (const Unit& u : units_)
      if (u.spine && !rider(u)) grid(spine_row--, kCentre) = u.text;
    for (Unit& u : units_) {
      if (rider(u) || u.spine) continue;
      // A healer mends its neighbours: with no place on the centre line beside two parts,
      // it comes as a pair on either side.
      if (u.text[0] == 'H' && !u.pair && !has_place(grid, u, 2)) u.pair = true;
      place(grid, u);
    }
    std::optional<int> before;
    if (!headline_.empty()) {
      for (const auto& [text, at] : first_appearances(grid))
        if (text.compare(0, 2, headline_) == 0) before = std::max(before.value_or(0), at);
    }
    for (Unit& u : units_) {
      if (!rider(u)) continue;
      // A rider with no place ahead of the headline as a pair (or alone) comes the other way.
      if (before && !has_place(grid, u, 0, before) && u.text[2] != '>') {
        u.pair = !u.pair;
        if (!has_place(grid, u, 0, before)) u.pair = !u.pair;
      }
      place(grid, u, before);
    }
    even_out_front(grid);
    if (boss_) spread_wings(grid);
    return grid;
  }

  // A boss spans every column its half of the grid allows: where its parts stop short of
  // the edge, blocks reach out from the row nearest the base, in mirrored pairs.
  void spread_wings(game::EnemyShipGrid& g) {
    const std::vector<std::string> blocks = pool_.of_types("DS");
    if (blocks.empty()) return;
    for (;;) {
      std::optional<int> left, row;
      for (int y = 0; y < kRows; ++y)
        for (int x = 0; x <= kCentre; ++x)
          if (g(y, x) && (!left || x < *left ||
                          (x == *left && std::abs(y - kBaseRow) < std::abs(*row - kBaseRow)))) {
            left = x;
            row = y;
          }
      if (!left || *left == 0) return;
      const Unit wing =
          unit_of(blocks[blocks.size() - 1 -
                         roll(static_cast<uint32_t>(std::min<size_t>(blocks.size(), 3)))],
                  true);
      g(*row, *left - 1) = wing.text;
      g(*row, 2 * kCentre - (*left - 1)) = mirrored(wing.text);
    }
  }

  // A healer beside a shield would mend the part that holds it up front: too much.
  static bool beside_shield(const game::EnemyShipGrid& g, int y, int x) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dy || dx) && g.contains(y + dy, x + dx) && g(y + dy, x + dx) &&
            (*g(y + dy, x + dx))[0] == 'E')
          return true;
    return false;
  }

  // What the player's shots must break through on their way to the base: the parts on the
  // base's column in front of it (rows above the base in the grid face the player). Left
  // alone it sometimes piles up, and the fight takes twice as long as the levels around it;
  // so it is kept under a cap that rises slowly with the level, by swapping the heaviest
  // part of that column in front of the base with the lightest behind it. Swapping keeps
  // the parts, the outline and the mirror; shields stay where they cover the most, and a
  // healer only goes where it has parts to mend.
  void even_out_front(game::EnemyShipGrid& g) const {
    const float cap = plan_.front + 6.0f;
    // A part's own points: a shield's bubble is kept in bounds when the shields are chosen.
    auto points = [&](int y) {
      const auto& c = g(y, kCentre);
      return c ? static_cast<float>(part_of(*c).defence.value_or(0)) : 0.0f;
    };
    auto movable = [&](int y) { return g(y, kCentre) && (*g(y, kCentre))[0] != 'E'; };
    for (int step = 0; step < kRows; ++step) {
      float guard = 0;
      for (int y = 0; y < kBaseRow; ++y)
        guard += points(y);
      if (guard <= cap) return;
      std::optional<int> front, back;
      for (int y = 0; y < kBaseRow; ++y)
        if (movable(y) && (!front || points(y) > points(*front))) front = y;
      for (int y = kBaseRow + 1; y < kRows; ++y)
        if (movable(y) && (!back || points(y) < points(*back))) back = y;
      if (!front || !back || points(*back) >= points(*front)) return;
      if (((*g(*front, kCentre))[0] == 'H' && neighbours(g, *back, kCentre) < 2) ||
          ((*g(*back, kCentre))[0] == 'H' &&
           (neighbours(g, *front, kCentre) < 2 || beside_shield(g, *front, kCentre))))
        return;
      std::swap(g(*front, kCentre), g(*back, kCentre));
    }
  }

  static int rank(char type) {
    switch (type) {
      case 'E':
        return 0;
      case 'B':
        return 1;
      case 'A':
        return 2;
      case 'C':
        return 3;
      case 'H':  // once the guns are there to mend
        return 4;
      default:
        return 5;
    }
  }

  static bool touches(const game::EnemyShipGrid& g, int y, int x) {
    const int d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : d) {
      const int ny = y + s[0], nx = x + s[1];
      if (g.contains(ny, nx) && g(ny, nx)) return true;
    }
    return false;
  }
  static int neighbours(const game::EnemyShipGrid& g, int y, int x) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dy || dx) && g.contains(y + dy, x + dx) && g(y + dy, x + dx)) ++n;
    return n;
  }

  float score(const game::EnemyShipGrid& g, char type, int y, int x) const {
    const float dy = static_cast<float>(y - kBaseRow);
    const float dx = static_cast<float>(std::abs(x - kCentre));
    switch (type) {
      case 'E':  // hug the base
        return std::abs(dy) * 1.5f + dx;
      case 'A':
      case 'B':
      case 'C':  // the front, close to the centre line; a boss's spread wide
        return (dy > 0 ? 6.0f + dy : dy == 0 ? 2.5f : -dy * 1.0f) + dx * (boss_ ? 0.45f : 1.1f);
      case 'H': {  // close behind the base, where it mends the most parts, never alone
        const int around = neighbours(g, y, x);
        return std::abs(dy) + (dy < 0 ? 0.5f : 0.0f) + dx - 1.0f * static_cast<float>(around) +
               (around < 2 ? 4.0f : 0.0f) + (beside_shield(g, y, x) ? 6.0f : 0.0f);
      }
      default:  // armour: close around, a little towards the flanks and the back; a boss's
                // out along its wings. The base's column in front of the base holds the spine
                // and no more armour than that.
        return std::abs(dy) * (dy < 0 ? 1.3f : 1.0f) + dx * (boss_ ? 0.2f : 0.9f) -
               0.3f * static_cast<float>(neighbours(g, y, x)) +
               (x == kCentre && dy < 0 ? 8.0f : 0.0f);
    }
  }

  // Whether a free cell for the unit touches the ship with at least `around` parts in the
  // eight cells around it.
  // With `before`, ahead of that place in file order and off the base's column in front of
  // the base.
  bool has_place(const game::EnemyShipGrid& g, const Unit& u, int around,
                 std::optional<int> before = {}) const {
    for (int y = 0; y < kRows; ++y)
      for (int x = first_column(); x <= kCentre; ++x)
        if (u.pair != (x == kCentre) && !g(y, x) && touches(g, y, x) &&
            neighbours(g, y, x) >= around && (!before || ahead(y, x, *before)))
          return true;
    return false;
  }
  static bool ahead(int y, int x, int before) { return file_index(y, 2 * kCentre - x) < before; }
  // Ships keep to the seven middle columns; only a boss spreads over all nine.
  int first_column() const { return boss_ ? 0 : 1; }

  // Places a unit in its best free cell touching the ship; with `before`, in a cell (and
  // mirror) ahead of that place in file order when there is one.
  void place(game::EnemyShipGrid& g, const Unit& u, std::optional<int> before = {}) {
    std::optional<std::pair<int, int>> best;
    float best_score = 0;
    for (int y = 0; y < kRows; ++y) {
      for (int x = first_column(); x <= kCentre; ++x) {
        if (u.pair == (x == kCentre)) continue;
        if (g(y, x) || !touches(g, y, x)) continue;
        if (before && !ahead(y, x, *before)) continue;
        const float s = score(g, u.text[0], y, x);
        if (!best || s < best_score - 1e-4f) {
          best = {y, x};
          best_score = s;
        }
      }
    }
    if (!best && before) return place(g, u);
    // A full grid leaves the rest out (a new part this level brings must find room).
    if (!best && is_new(u.text))
      throw std::runtime_error("level " + std::to_string(level_) + ": no room for " + u.text);
    if (!best) return;
    g(best->first, best->second) = u.text;
    if (u.pair) g(best->first, 2 * kCentre - best->second) = mirrored(u.text);
  }

  static int file_index(int y, int x) { return y * 10 + x; }

  // Whether every part is reached from the base through neighbouring parts.
  static bool in_one_piece(const game::EnemyShipGrid& g) {
    std::vector<std::pair<int, int>> todo = {{kBaseRow, kCentre}};
    std::set<std::pair<int, int>> reached(todo.begin(), todo.end());
    while (!todo.empty()) {
      const auto [y, x] = todo.back();
      todo.pop_back();
      for (const auto& [dy, dx] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int ny = y + dy, nx = x + dx;
        if (g.contains(ny, nx) && g(ny, nx) && reached.insert({ny, nx}).second)
          todo.push_back({ny, nx});
      }
    }
    int parts = 0;
    for (int y = 0; y < g.rows(); ++y)
      for (int x = 0; x < g.cols(); ++x)
        parts += g(y, x).has_value();
    return parts == static_cast<int>(reached.size());
  }

  // Moves the part at y, x (with its mirror) to a free cell whose file index, mirror and
  // all, is below `before` (or above `after`), touching the ship and keeping it in one piece.
  bool move_ahead(game::EnemyShipGrid& g, int y, int x, int before) const {
    return move_part(g, y, x,
                     [&](int ny, int nx) { return file_index(ny, 2 * kCentre - nx) < before; });
  }
  bool move_behind(game::EnemyShipGrid& g, int y, int x, int after) const {
    return move_part(g, y, x, [&](int ny, int nx) { return file_index(ny, nx) > after; });
  }
  template <class Wanted>
  bool move_part(game::EnemyShipGrid& g, int y, int x, Wanted wanted) const {
    const game::EnemyShipGrid was = g;
    const std::string text = *g(y, x);
    g(y, x) = std::nullopt;
    if (x != kCentre) g(y, 2 * kCentre - x) = std::nullopt;
    for (int ny = 0; ny < kRows; ++ny)
      for (int nx = first_column(); nx <= kCentre; ++nx) {
        if ((nx == kCentre) != (x == kCentre) || g(ny, nx) || !touches(g, ny, nx)) continue;
        if (!wanted(ny, nx)) continue;
        g(ny, nx) = text;
        if (nx != kCentre) g(ny, 2 * kCentre - nx) = mirrored(text);
        if (in_one_piece(g)) return true;
        g(ny, nx) = std::nullopt;
        if (nx != kCentre) g(ny, 2 * kCentre - nx) = std::nullopt;
      }
    g = was;
    return false;
  }
  bool is_new(const std::optional<std::string>& text) const {
    return text && std::find(new_texts_.begin(), new_texts_.end(), *text) != new_texts_.end();
  }

  // Where each new cell text first appears in file order (row by row), which is where the
  // level select meets it.
  std::map<std::string, int> first_appearances(const game::EnemyShipGrid& g) const {
    std::map<std::string, int> first;
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < 10; ++x)
        if (is_new(g(y, x))) first.emplace(*g(y, x), file_index(y, x));
    return first;
  }

  // Moves the riders ahead of the headline in file order, so that the last new cell text
  // of the file is the headline's. A rider changes places with an older block (with its
  // mirror, when it has one) that lies before the headline: the same cells stay filled, so
  // the ship keeps its outline, and armour stays armour.
  void put_headline_last(game::EnemyShipGrid& g) const {
    if (headline_.empty()) return;
    for (;;) {
      const std::map<std::string, int> first = first_appearances(g);
      int headline_at = -1;
      for (const auto& [text, at] : first)
        if (text.compare(0, 2, headline_) == 0) headline_at = std::max(headline_at, at);
      if (headline_at < 0)
        throw std::runtime_error("level " + std::to_string(level_) + ": no " + headline_);
      std::optional<int> late;
      for (const auto& [text, at] : first)
        if (at > headline_at && (!late || at > *late)) late = at;
      if (!late) return;
      const int ry = *late / 10;
      const int rx = std::min(*late % 10, 2 * kCentre - *late % 10);
      // The earliest older block of the same kind of place (centre or pair) that lies,
      // mirror and all, before the headline; else any older part but a shield or a healer,
      // which stay where they cover and mend.
      std::optional<std::pair<int, int>> partner;
      for (bool blocks_only : {true, false})
        for (int y = 0; y < kRows && !partner; ++y)
          for (int x = 0; x <= kCentre && !partner; ++x) {
            if ((x == kCentre) != (rx == kCentre)) continue;
            const auto& text = g(y, x);
            if (!text || is_new(text) || (*text)[0] == 'O') continue;
            const char type = (*text)[0];
            if (blocks_only ? (type != 'D' && type != 'S') : (type == 'E' || type == 'H')) continue;
            if (file_index(y, 2 * kCentre - x) >= headline_at) continue;
            partner = {y, x};
          }
      if (partner) {
        std::swap(g(ry, rx), g(partner->first, partner->second));
        if (rx != kCentre)
          std::swap(g(ry, 2 * kCentre - rx), g(partner->first, 2 * kCentre - partner->second));
        continue;
      }
      // Nothing older lies before the headline: the rider moves to a free cell ahead of it
      // where the ship stays in one piece...
      if (move_ahead(g, ry, rx, headline_at)) continue;
      // ... or the headline itself changes places with an older part after every rider.
      const int hy = headline_at / 10;
      const int hx = std::min(headline_at % 10, 2 * kCentre - headline_at % 10);
      std::optional<std::pair<int, int>> later;
      for (int y = kRows - 1; y >= 0 && !later; --y)
        for (int x = 0; x <= kCentre && !later; ++x) {
          if ((x == kCentre) != (hx == kCentre)) continue;
          const auto& text = g(y, x);
          if (!text || is_new(text) || (*text)[0] == 'O' || (*text)[0] == 'E' || (*text)[0] == 'H')
            continue;
          if (file_index(y, x) > *late) later = {y, x};
        }
      if (!later && move_behind(g, hy, hx, *late)) continue;
      if (!later)
        throw std::runtime_error("level " + std::to_string(level_) + ": " + *g(ry, rx) +
                                 " cannot go before " + headline_ + "\n" +
                                 game::format_level_file(g));
      std::swap(g(hy, hx), g(later->first, later->second));
      if (hx != kCentre)
        std::swap(g(hy, 2 * kCentre - hx), g(later->first, 2 * kCentre - later->second));
    }
  }

  int level_;
  bool boss_;
  const Pool& pool_;
  std::vector<std::string> new_texts_;
  std::string headline_;
  Rung plan_;
  std::minstd_rand random_;
  std::vector<Unit> units_;
};

// What a boss is designed from, kept to design it again.
struct BossInput {
  Pool pool;
  std::vector<std::string> new_texts;
  std::string headline;
  Rung plan;
};

size_t part_count(const game::EnemyShipGrid& g) {
  size_t n = 0;
  for (int y = 0; y < g.rows(); ++y)
    for (int x = 0; x < g.cols(); ++x)
      if (g(y, x)) ++n;
  return n;
}
float strength_of(const game::EnemyShipGrid& g) {
  float sum = 0;
  for (int y = 0; y < g.rows(); ++y)
    for (int x = 0; x < g.cols(); ++x)
      if (g(y, x)) sum += power_of(*g(y, x)) + defence_of(*g(y, x));
  return sum;
}

// A boss has more parts and more strength than the levels on either side of it, and the
// last one more strength than any: where the measured factors leave it short, its blocks and
// shields grow until it stands out.
void make_boss_stand_out(std::vector<DesignedLevel>& levels, int n, BossInput& input) {
  auto beaten = [&](const game::EnemyShipGrid& g) {
    for (const DesignedLevel& l : levels) {
      if (l.level == n) continue;
      const bool beside = l.level == n - 1 || l.level == n + 1;
      if (beside && part_count(l.grid) >= part_count(g)) return false;
      if ((beside || n == static_cast<int>(levels.size())) && strength_of(l.grid) >= strength_of(g))
        return false;
    }
    return true;
  };
  DesignedLevel& boss = levels[static_cast<size_t>(n - 1)];
  for (int round = 0; round < 20 && !beaten(boss.grid); ++round) {
    input.plan.blocks *= 1.08f;
    input.plan.shields *= 1.08f;
    Designer designer(n, true, input.pool, input.new_texts, input.headline, input.plan);
    boss.grid = designer.design();
    boss.target = input.plan.guns + input.plan.blocks + input.plan.shields + 10;
  }
}

}  // namespace

std::vector<DesignedLevel> design_levels(int count) {
  std::map<int, const News*> news_at;
  for (const News& n : news_by_level())
    news_at[n.level] = &n;

  Pool pool;
  pool.texts.insert("O0^");
  std::vector<DesignedLevel> levels;
  std::map<int, BossInput> boss_inputs;
  bool new_code_before = false;
  for (int n = 1; n <= count; ++n) {
    std::vector<std::string> new_texts;
    bool new_code = false;
    std::string headline;
    const auto news = news_at.find(n);
    const std::vector<Arrival> none;
    const std::vector<Arrival>& arrivals = news != news_at.end() ? news->second->arrivals : none;
    if (!arrivals.empty()) headline = arrivals.back().code;
    for (const Arrival& a : arrivals) {
      const std::string code = a.code;
      if (std::find(pool.codes.begin(), pool.codes.end(), code) == pool.codes.end()) {
        pool.codes.push_back(code);
        new_code = true;
      }
      for (char m : std::string(a.marks)) {
        pool.texts.insert(code + m);
        new_texts.push_back(code + m);
      }
    }
    const Rung plan = plan_for(n, game::is_boss_level(n), new_code && n > 1, new_code_before);
    const float target = plan.guns + plan.blocks + plan.shields + 10;
    const bool boss = game::is_boss_level(n);
    Designer designer(n, boss, pool, new_texts, n > 1 ? headline : std::string(), plan);
    levels.push_back({n, boss, designer.design(), {}, {}, target});
    if (boss) boss_inputs[n] = {pool, new_texts, n > 1 ? headline : std::string(), plan};
    new_code_before = new_code;
  }
  for (auto& [n, input] : boss_inputs)
    make_boss_stand_out(levels, n, input);

  // What each level brings, the way the level select sees it: cell texts in file order.
  std::set<std::string> seen;
  for (DesignedLevel& l : levels)
    for (int y = 0; y < l.grid.rows(); ++y)
      for (int x = 0; x < l.grid.cols(); ++x)
        if (l.grid(y, x) && seen.insert(*l.grid(y, x)).second) l.new_texts.push_back(*l.grid(y, x));
  for (DesignedLevel& l : levels) {
    if (l.level < 2 || l.new_texts.empty()) continue;
    for (const game::PartDefinition* tile : game::tile_parts())
      if (l.new_texts.back().find(tile->code()) != std::string::npos) l.marked = tile->code();
    if (l.marked.empty())
      throw std::runtime_error("level " + std::to_string(l.level) +
                               ": the start panel cannot mark " + l.new_texts.back() + " as new");
  }
  return levels;
}

}  // namespace levelgen
