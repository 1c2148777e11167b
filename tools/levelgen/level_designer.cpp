#include "tools/levelgen/level_designer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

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
  Designer(int level, const Pool& pool, const std::vector<std::string>& new_texts,
           std::string headline, float target)
      : level_(level),
        pool_(pool),
        new_texts_(new_texts),
        headline_(std::move(headline)),
        target_(target),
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
  int count(const std::string& types) const {
    int n = 0;
    for (const auto& u : units_)
      if (types.find(u.text[0]) != std::string::npos) n += u.pair ? 2 : 1;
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
      const bool pair = t[2] == '>' || rider ||
                        (is_gun(t) && level_ > 1 && power_of(t) < 12.0f &&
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
    // The riders go last, into the cells before the headline's where they can.
    auto rider = [&](const Unit& u) {
      return !headline_.empty() && is_new(u.text) && u.text.compare(0, 2, headline_) != 0;
    };
    for (Unit& u : units_) {
      if (rider(u)) continue;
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
      // Not on the base's column in front of the base, which is kept light (below); a
      // single rider with no other place ahead of the headline comes as a pair.
      if (before && !u.pair && !has_place(grid, u, 0, before)) u.pair = true;
      place(grid, u, before);
    }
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
      case 'C':  // the front, close to the centre line
        return (dy > 0 ? 6.0f + dy : dy == 0 ? 2.5f : -dy * 1.0f) + dx * 1.1f;
      case 'H': {  // close behind the base, where it mends the most parts, never alone
        const int around = neighbours(g, y, x);
        return std::abs(dy) + (dy < 0 ? 0.5f : 0.0f) + dx - 1.0f * static_cast<float>(around) +
               (around < 2 ? 4.0f : 0.0f) + (beside_shield(g, y, x) ? 6.0f : 0.0f);
      }
      default:  // armour: close around, a little towards the flanks and the back
        return std::abs(dy) * (dy < 0 ? 1.3f : 1.0f) + dx * 0.9f -
               0.3f * static_cast<float>(neighbours(g, y, x));
    }
  }

  // Whether a free cell for the unit touches the ship with at least `around` parts in the
  // eight cells around it.
  // With `before`, ahead of that place in file order and off the base's column in front of
  // the base.
  bool has_place(const game::EnemyShipGrid& g, const Unit& u, int around,
                 std::optional<int> before = {}) const {
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x <= kCentre; ++x)
        if (u.pair != (x == kCentre) && !g(y, x) && touches(g, y, x) &&
            neighbours(g, y, x) >= around && (!before || ahead(y, x, *before)))
          return true;
    return false;
  }
  static bool ahead(int y, int x, int before) {
    return file_index(y, 2 * kCentre - x) < before && !(x == kCentre && y < kBaseRow);
  }

  // Places a unit in its best free cell touching the ship; with `before`, in a cell (and
  // mirror) ahead of that place in file order when there is one.
  void place(game::EnemyShipGrid& g, const Unit& u, std::optional<int> before = {}) {
    std::optional<std::pair<int, int>> best;
    float best_score = 0;
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x <= kCentre; ++x) {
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
    if (!best)
      throw std::runtime_error("level " + std::to_string(level_) + ": no room for " + u.text);
    g(best->first, best->second) = u.text;
    if (u.pair) g(best->first, 2 * kCentre - best->second) = mirrored(u.text);
  }

  static int file_index(int y, int x) { return y * 10 + x; }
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
      // mirror and all, before the headline.
      std::optional<std::pair<int, int>> partner;
      for (int y = 0; y < kRows && !partner; ++y)
        for (int x = 0; x <= kCentre && !partner; ++x) {
          if ((x == kCentre) != (rx == kCentre)) continue;
          const auto& text = g(y, x);
          if (!text || is_new(text) || (*text)[0] == 'O') continue;
          if ((*text)[0] != 'D' && (*text)[0] != 'S') continue;
          if (file_index(y, 2 * kCentre - x) >= headline_at) continue;
          partner = {y, x};
        }
      if (!partner)
        throw std::runtime_error("level " + std::to_string(level_) + ": " + *g(ry, rx) +
                                 " cannot go before " + headline_ + "\n" +
                                 game::format_level_file(g));
      std::swap(g(ry, rx), g(partner->first, partner->second));
      if (rx != kCentre)
        std::swap(g(ry, 2 * kCentre - rx), g(partner->first, 2 * kCentre - partner->second));
    }
  }

  int level_;
  const Pool& pool_;
  std::vector<std::string> new_texts_;
  std::string headline_;
  float target_;
  std::minstd_rand random_;
  std::vector<Unit> units_;
};

}  // namespace

std::vector<DesignedLevel> design_levels(int count) {
  std::map<int, const News*> news_at;
  for (const News& n : news_by_level())
    news_at[n.level] = &n;

  Pool pool;
  pool.texts.insert("O0^");
  std::vector<DesignedLevel> levels;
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
    const float target = target_for(n, new_code && n > 1, new_code_before);
    Designer designer(n, pool, new_texts, n > 1 ? headline : std::string(), target);
    levels.push_back({n, designer.design(), {}, {}, target});
    new_code_before = new_code;
  }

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
