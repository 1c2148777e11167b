#include "tools/levelgen/level_designer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>

#include "game/data/global_variables.h"

namespace levelgen {
namespace {

using game::GlobalVariables;

// Ships are mirrored about the base's column; column 9 stays empty.
constexpr int kRows = 10;
constexpr int kCentre = 4;
constexpr int kBaseRow = 6;

// What the levels bring, in order: a part code with the direction marks it arrives with.
// "><" arrives as a mirrored pair, ">" on the left and "<" on the right. Guns and
// anti-lasers always face the player ("^"); blocks, shields and healers also come turned.
struct Arrival {
  const char* code;
  const char* marks;
};

constexpr Arrival kArrivals[] = {
    {"A0", "^"},  {"A1", "^"},  {"D0", "^"}, {"D0", "V"},  {"A2", "^"},  {"S0", "^"},  {"S0", "V"},
    {"D1", "^"},  {"D0", "><"}, {"S1", "^"}, {"A3", "^"},  {"S0", "><"}, {"S1", "V"},  {"D1", "V"},
    {"B0", "^"},  {"S1", "><"}, {"S2", "^"}, {"D1", "><"}, {"A4", "^"},  {"S2", "V"},  {"H0", "^"},
    {"S2", "><"}, {"S3", "^"},  {"H0", "V"}, {"E0", "^"},  {"S3", "V"},  {"B2", "^"},  {"S3", "><"},
    {"H0", "><"}, {"S4", "^"},  {"C0", "^"}, {"E0", "V"},  {"S4", "V"},  {"B1", "^"},  {"S4", "><"},
    {"E1", "^"},  {"E0", "><"}, {"S5", "^"}, {"B3", "^"},  {"S5", "V"},  {"E1", "V"},  {"S5", "><"},
    {"C1", "^"},  {"S6", "^"},  {"S6", "V"}, {"S6", "><"}, {"S7", "^"},  {"E2", "^"},  {"S7", "V"},
    {"S7", "><"}, {"E2", "V"},  {"S8", "^"}, {"B4", "^"},  {"S8", "V"},  {"S8", "><"},
};
// Shields look the same turned either way, so only the small one also arrives as a pair:
// a pair of the big ones would outweigh the rest of its ship.
constexpr int kArrivalCount = static_cast<int>(std::size(kArrivals));
// The arrivals are spread evenly over levels 1 to this one.
constexpr int kLastArrivalLevel = 100;

int arrival_level(int k) {
  return 1 + static_cast<int>(std::lround(k * double(kLastArrivalLevel - 1) / (kArrivalCount - 1)));
}

char mirror_mark(char m) {
  return m == '>' ? '<' : m == '<' ? '>' : m;
}
std::string mirrored(const std::string& text) {
  return text.substr(0, 2) + std::string(1, mirror_mark(text[2]));
}

float power_of(const std::string& text) {
  return static_cast<float>(GlobalVariables::getFireShots(text.substr(0, 1), text[1] - '0') *
                            GlobalVariables::getFireStrength(text.substr(0, 1), text[1] - '0')) /
         (8.0f / std::max(GlobalVariables::getFireSpeed(text.substr(0, 1), text[1] - '0'), 1e-6f));
}
float defence_of(const std::string& text) {
  const std::string type = text.substr(0, 1);
  return static_cast<float>(GlobalVariables::getPartDefence(type, text[1] - '0') +
                            GlobalVariables::getPartActiveDefence(type, text[1] - '0'));
}
bool is_gun(char type) {
  return type == 'A' || type == 'B' || type == 'C';
}

// A part to place: on the centre column, or as a pair mirrored about it (text on the
// left, its mirror on the right).
struct Unit {
  std::string text;
  bool pair = false;
  float value() const { return (pair ? 2.0f : 1.0f) * (power_of(text) + defence_of(text)); }
  float power() const { return (pair ? 2.0f : 1.0f) * power_of(text); }
};

// The power + defence a level aims at: a gentle rise, steeper towards the end, easing off
// for the level that brings a new kind of part and the one after it.
float target_for(int level, bool new_code_here, bool new_code_before) {
  const float t = static_cast<float>(level - 1) / 119.0f;
  float target = 14.8f + 1.8f * static_cast<float>(level - 1) + 80.0f * t * t;
  if (new_code_here)
    target *= 0.92f;
  else if (new_code_before)
    target *= 0.96f;
  return target;
}

// Share of the aim that goes to fire power.
float power_share(int level) {
  return 0.10f + 0.10f * static_cast<float>(level) / 120.0f;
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
  Designer(int level, const Pool& pool, const std::vector<std::string>& new_texts, float target)
      : level_(level),
        pool_(pool),
        new_texts_(new_texts),
        target_(target),
        random_(static_cast<uint32_t>(level) * 2654435761u + 12345u) {}

  game::EnemyShipGrid design() {
    choose_units();
    return lay_out();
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
  int count(const std::string& types) const {
    int n = 0;
    for (const auto& u : units_)
      if (types.find(u.text[0]) != std::string::npos) n += u.pair ? 2 : 1;
    return n;
  }

  // A unit of code with an unlocked mark; a pair when pair is set.
  Unit unit_of(const std::string& code, bool pair) {
    if (is_gun(code[0])) return {code + "^", pair};
    const std::vector<char> marks = pool_.marks(code, !pair);
    return {code + std::string(1, marks[roll(static_cast<uint32_t>(marks.size()))]), pair};
  }

  void choose_units() {
    // What this level brings comes first, so it is sure to be there.
    for (const std::string& t : new_texts_) {
      if (t[2] == '<') continue;  // arrives with its ">" mirror
      const bool pair = t[2] == '>' || (is_gun(t[0]) && level_ > 1 && power_of(t) < 12.0f &&
                                        total() + 2 * Unit{t, false}.value() < target_);
      units_.push_back({t, pair});
    }
    if (level_ == 1) {
      // The first fight: two basic guns beside the base, nothing more.
      units_ = {{"A0^", true}};
      return;
    }

    const float tolerance = std::max(1.5f, 0.03f * target_);
    const float ceiling = target_ + tolerance;
    auto fits = [&](const Unit& u) { return total() + u.value() <= ceiling; };

    const float power_aim = power_share(level_) * target_;
    const std::vector<std::string> guns = pool_.of_types("AB");
    // Guns: mostly the newest kinds, some older ones for variety; one Laser blast at most.
    while (power() < power_aim - 0.3f) {
      const size_t newest = std::min<size_t>(guns.size(), 3);
      std::string code = guns[guns.size() - 1 - roll(static_cast<uint32_t>(newest))];
      if (code == "B4" && has("B4^")) code = guns[guns.size() - 2];
      std::optional<Unit> pick;
      // The chosen kind as a pair, else alone, else the strongest older kind that fits.
      for (const Unit& u : {unit_of(code, true), unit_of(code, false)})
        if (!pick && fits(u) && (u.text != "B4^" || !u.pair) &&
            u.power() <= power_aim - power() + 1.0f)
          pick = u;
      for (auto g = guns.rbegin(); !pick && g != guns.rend(); ++g)
        if (*g != "B4" && fits(unit_of(*g, false)) &&
            power_of(*g + "^") <= power_aim - power() + 1.0f)
          pick = unit_of(*g, false);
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
        if (!fits(u)) break;
        units_.push_back(u);
      }
    }
    // Shields: at most a third of the aim, counting one this level brought.
    const std::vector<std::string> shields = pool_.of_types("E");
    if (!shields.empty()) {
      const float shield_aim = target_ / 3.0f;
      float shield = 0;
      for (const Unit& u : units_)
        if (u.text[0] == 'E') shield += u.value();
      for (int i = 0; i < 2; ++i) {
        std::optional<Unit> pick;
        for (const auto& e : shields)
          for (const Unit& u : {unit_of(e, false), unit_of(e, true)})
            if (shield + u.value() <= shield_aim && fits(u) &&
                (!u.pair || !pool_.marks(e, false).empty()))
              pick = u;
        if (!pick) break;
        units_.push_back(*pick);
        shield += pick->value();
      }
    }
    // Healers beside what they mend: one, later a pair more.
    if (pool_.has("H0^") || pool_.has("H0V")) {
      if (count("H") == 0 && fits(unit_of("H0", false))) units_.push_back(unit_of("H0", false));
      if (level_ >= 70 && count("H") < 3 && fits(unit_of("H0", true)))
        units_.push_back(unit_of("H0", true));
    }
    // Blocks make up the rest, then single small guns close the last gap.
    const std::vector<std::string> blocks = pool_.of_types("DS");
    while (!blocks.empty() && total() < target_ - tolerance) {
      const size_t newest = std::min<size_t>(blocks.size(), 4);
      const std::string code = blocks[blocks.size() - 1 - roll(static_cast<uint32_t>(newest))];
      const Unit pair = unit_of(code, true);
      const Unit single = unit_of(code, false);
      // A block may overshoot a little: better armour than a cluster of small guns.
      if (fits(pair))
        units_.push_back(pair);
      else if (total() + single.value() <=
               target_ + std::max(tolerance, target_ > 60 ? 5.0f : 0.0f))
        units_.push_back(single);
      else
        break;
    }
    while (total() < target_ - std::max(tolerance, 3.0f)) {
      std::optional<Unit> pick;
      for (const char* small : {"A0", "A1", "H0"})
        if (!pick && pool_.has(std::string(small) + "^") && fits(unit_of(small, false)) &&
            (small[0] != 'H' || count("H") < 2))
          pick = unit_of(small, false);
      if (!pick) break;
      units_.push_back(*pick);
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
    for (const Unit& u : units_)
      place(grid, u);
    even_out_front(grid);
    return grid;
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
    const float cap = 7.0f + static_cast<float>(level_) / 15.0f;
    // A part's own points: a shield's bubble is kept in bounds when the shields are chosen.
    auto points = [&](int y) {
      const auto& c = g(y, kCentre);
      return c ? static_cast<float>(GlobalVariables::getPartDefence(c->substr(0, 1), (*c)[1] - '0'))
               : 0.0f;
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
      case 'H':
        return 1;
      case 'B':
        return 2;
      case 'A':
        return 3;
      case 'C':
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
      case 'C':  // the front, close to the centre line
        return (dy > 0 ? 6.0f + dy : dy == 0 ? 2.5f : -dy * 1.0f) + dx * 1.1f;
      case 'H':  // close behind the base, where it mends the most parts
        return std::abs(dy) + (dy < 0 ? 0.5f : 0.0f) + dx -
               1.0f * static_cast<float>(neighbours(g, y, x));
      default:  // armour: close around, a little towards the flanks and the back
        return std::abs(dy) * (dy < 0 ? 1.3f : 1.0f) + dx * 0.9f -
               0.3f * static_cast<float>(neighbours(g, y, x));
    }
  }

  void place(game::EnemyShipGrid& g, const Unit& u) {
    std::optional<std::pair<int, int>> best;
    float best_score = 0;
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x <= kCentre; ++x) {
        if (u.pair == (x == kCentre)) continue;
        if (g(y, x) || !touches(g, y, x)) continue;
        const float s = score(g, u.text[0], y, x);
        if (!best || s < best_score - 1e-4f) {
          best = {y, x};
          best_score = s;
        }
      }
    }
    if (!best)
      throw std::runtime_error("level " + std::to_string(level_) + ": no room for " + u.text);
    g(best->first, best->second) = u.text;
    if (u.pair) g(best->first, 2 * kCentre - best->second) = mirrored(u.text);
  }

  int level_;
  const Pool& pool_;
  std::vector<std::string> new_texts_;
  float target_;
  std::minstd_rand random_;
  std::vector<Unit> units_;
};

}  // namespace

std::vector<DesignedLevel> design_levels(int count) {
  std::map<int, std::vector<Arrival>> arrivals;
  for (int k = 0; k < kArrivalCount; ++k)
    arrivals[arrival_level(k)].push_back(kArrivals[k]);

  Pool pool;
  pool.texts.insert("O0^");
  std::vector<DesignedLevel> levels;
  bool new_code_before = false;
  for (int n = 1; n <= count; ++n) {
    std::vector<std::string> new_texts;
    bool new_code = false;
    for (const Arrival& a : arrivals[n]) {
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
    const float target = target_for(n, new_code && n > 1, new_code_before);
    Designer designer(n, pool, new_texts, target);
    levels.push_back({n, designer.design(), {}, target});
    new_code_before = new_code;
  }

  // What each level brings, the way the level select sees it: cell texts in file order.
  std::set<std::string> seen;
  for (DesignedLevel& l : levels)
    for (int y = 0; y < l.grid.rows(); ++y)
      for (int x = 0; x < l.grid.cols(); ++x)
        if (l.grid(y, x) && seen.insert(*l.grid(y, x)).second) l.new_texts.push_back(*l.grid(y, x));
  return levels;
}

}  // namespace levelgen
