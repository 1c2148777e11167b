// gridfleet-sim: plays fights of the real "Play" scene headless, as fast as the machine
// allows; runs the progression player through the levels and writes the balance report.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/resources.h"
#include "game/persistence/save_file.h"
#include "game/rules/global_variables.h"
#include "game/rules/ship_grid.h"
#include "tools/sim/balance_report.h"
#include "tools/sim/fight_sim.h"
#include "tools/sim/progression.h"
#include "tools/sim/ship_file.h"

namespace {

using game::GlobalVariables;
namespace sim = game::sim;

// The defaults and limits in this text are written by hand. The values themselves sit in Options,
// in report (8 seeds) and in ProgressionSetup (rounds of catching up), so a change there has to be
// repeated here.
void usage(FILE* to) {
  std::fprintf(
      to,
      "usage: gridfleet-sim [options]\n"
      "  One fight, or one per seed:\n"
      "    --level N          the level to fight, 1 to 120 (default 1)\n"
      "    --ship FILE        the player's ship: five lines of five comma-separated cells\n"
      "                       (default: the ship of --save, else the default ship)\n"
      "    --save FILE        take the ship from a save file\n"
      "    --policy P         hold, dodge or track (default dodge)\n"
      "    --seed N           the random numbers' seed (default 1)\n"
      "    --seeds N          fight seeds 1 to N (from --seed on) and sum up\n"
      "    --time-limit S     seconds of fight before a time-out (default 120)\n"
      "  The progression player (a new game, the levels in order, the ship rebuilt from what\n"
      "  it owns), with --policy, --time-limit, --seed and --seeds as above:\n"
      "    --progression      one run from --seed, a line per level\n"
      "    --ship-out FILE    with --progression: write the ship it fought its last level with\n"
      "    --ships-out DIR    with --progression: write the ship of every level's first try\n"
      "                       as DIR/N.txt\n"
      "    --report DIR       runs of seeds N to N + count - 1 (--seed, default 1; --seeds,\n"
      "                       default 8); writes balance.md,\n"
      "                       balance.csv and balance.svg into DIR\n"
      "    --retries N        further tries of a lost level (default 3)\n"
      "    --catch-up N       rounds of catching up on a level still lost: replays of won\n"
      "                       levels whose guns the ship lacks (else the levels won last),\n"
      "                       then the tries again (default 40; 0: none)\n"
      "    --replays N        levels replayed in a round of catching up (default 3)\n"
      "    --check-seeds N    with --report: check the levels on N other seeds as well, from\n"
      "    --check-seed S     seed S on (default 101); shown in a section of their own\n"
      "    --compare P,Q      with --report: policies that also fight every level once with\n"
      "                       the run's ship (default: the two besides --policy; none)\n"
      "    --jobs N           with --report: make N runs at a time, each in a process of\n"
      "                       its own (default 1); the report is the same\n"
      "    --last-level N     stop after level N (default 120)\n"
      "  --assets DIR         where assets/ is (its levels/ are fought)\n"
      "  --help\n");
}

// What the command line asks for, with the defaults for whatever it leaves out. An empty optional
// means the option was not given, which the modes treat differently from a given value.
struct Options {
  int level = 1;
  std::optional<std::string> ship_file, save_file, assets, ship_out, ships_out;
  sim::Policy policy = sim::Policy::Dodge;
  uint64_t seed = 1;
  // 0 stands for not given: fight then makes one fight, and report takes 8 seeds.
  int seeds = 0;
  float time_limit = 120;
  bool progression = false;
  std::optional<std::string> report;
  int retries = 3;
  int check_seeds = 0;
  uint64_t check_seed = 101;
  // Taken from ProgressionSetup, so that the tool and the progression player share one default.
  int catch_up = sim::ProgressionSetup{}.catch_up_rounds;
  int replays = 3;
  // Absent means the default policies; a list that is present but empty comes from "none" and
  // means no comparison at all.
  std::optional<std::vector<sim::Policy>> compare;
  int last_level = 120;
  int jobs = 1;
};

// Reads a decimal number that must fill the whole string: "12" gives 12, while "12x" stops at the
// x and gives nothing. A minus sign is accepted, so callers check the range themselves. A number
// too large for the type comes back as its largest value and fails any upper bound.
std::optional<long long> whole(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return v;
}

// Stops at the first bad option, after a message on stderr, and returns nothing, which main turns
// into exit status 2. An option given twice keeps its last value. How options combine is not
// checked here; main and the modes decide which of them matter.
std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Steps `i` on to the value, so the loop does not read it as an option afterwards. Call it
    // once per option.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "gridfleet-sim: %s needs a value\n", a.c_str());
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    // Returns nullopt so that a caller can print the message and leave parse in a single
    // statement.
    auto bad = [&](const std::string& v, const char* wanted) {
      std::fprintf(stderr, "gridfleet-sim: %s: \"%s\" is not %s\n", a.c_str(), v.c_str(), wanted);
      return std::nullopt;
    };
    if (a == "--help") {
      usage(stdout);
      std::exit(0);
    } else if (a == "--progression") {
      o.progression = true;
    } else if (a == "--report") {
      auto v = value();
      if (!v) return std::nullopt;
      o.report = *v;
    } else if (a == "--jobs") {
      auto v = value();
      if (!v) return std::nullopt;
      const auto n = whole(*v);
      if (!n || *n < 1 || *n > 64) return bad(*v, "a count from 1 to 64");
      o.jobs = static_cast<int>(*n);
    } else if (a == "--compare") {
      auto v = value();
      if (!v) return std::nullopt;
      std::vector<sim::Policy> list;
      // For "hold,track" the first comma is at 4, giving "hold" and a next start of 5; no further
      // comma is found, so the end, 10, is used, giving "track" and a start of 11, which ends the
      // loop. Since `at` may equal the size, an empty value or a trailing comma yields an empty
      // name, which is refused.
      for (size_t at = 0; *v != "none" && at <= v->size();) {
        const size_t comma = std::min(v->find(',', at), v->size());
        const auto p = sim::policy_from_name(v->substr(at, comma - at));
        if (!p) return bad(*v, "a list of hold, dodge and track, or none");
        list.push_back(*p);
        at = comma + 1;
      }
      o.compare = list;
    } else if (a == "--check-seeds" || a == "--check-seed") {
      auto v = value();
      if (!v) return std::nullopt;
      const auto n = whole(*v);
      if (a == "--check-seeds") {
        if (!n || *n < 0 || *n > 1000) return bad(*v, "a count from 0 to 1000");
        o.check_seeds = static_cast<int>(*n);
      } else {
        if (!n || *n < 0) return bad(*v, "a whole number of 0 or more");
        o.check_seed = static_cast<uint64_t>(*n);
      }
    } else if (a == "--retries" || a == "--last-level" || a == "--catch-up" || a == "--replays") {
      auto v = value();
      if (!v) return std::nullopt;
      const auto n = whole(*v);
      // The three counts share one range; the conditional chain below picks the member that
      // receives the number.
      if (a == "--retries" || a == "--catch-up" || a == "--replays") {
        if (!n || *n < 0 || *n > 100) return bad(*v, "a count from 0 to 100");
        (a == "--retries"    ? o.retries
         : a == "--catch-up" ? o.catch_up
                             : o.replays) = static_cast<int>(*n);
      } else {
        if (!n || *n < 1 || *n > GlobalVariables::level_last)
          return bad(*v, "a level from 1 to 120");
        o.last_level = static_cast<int>(*n);
      }
    } else if (a == "--level" || a == "--seed" || a == "--seeds") {
      auto v = value();
      if (!v) return std::nullopt;
      const auto n = whole(*v);
      if (a == "--level") {
        if (!n || *n < 1 || *n > GlobalVariables::level_last)
          return bad(*v, "a level from 1 to 120");
        o.level = static_cast<int>(*n);
      } else if (a == "--seed") {
        if (!n || *n < 0) return bad(*v, "a whole number of 0 or more");
        o.seed = static_cast<uint64_t>(*n);
      } else {
        if (!n || *n < 1 || *n > 100000) return bad(*v, "a count from 1 to 100000");
        o.seeds = static_cast<int>(*n);
      }
    } else if (a == "--time-limit") {
      auto v = value();
      if (!v) return std::nullopt;
      char* end = nullptr;
      const float s = std::strtof(v->c_str(), &end);
      // Written as !(s > 0) so that "nan" is refused along with zero and negative numbers, as any
      // comparison with it is false. "inf" fails the upper limit.
      if (v->empty() || *end != '\0' || !(s > 0) || s > 3600)
        return bad(*v, "a number of seconds above 0, at most 3600");
      o.time_limit = s;
    } else if (a == "--policy") {
      auto v = value();
      if (!v) return std::nullopt;
      const auto p = sim::policy_from_name(*v);
      if (!p) return bad(*v, "hold, dodge or track");
      o.policy = *p;
    } else if (a == "--ship" || a == "--save" || a == "--assets" || a == "--ship-out" ||
               a == "--ships-out") {
      auto v = value();
      if (!v) return std::nullopt;
      (a == "--ship"        ? o.ship_file
       : a == "--save"      ? o.save_file
       : a == "--ship-out"  ? o.ship_out
       : a == "--ships-out" ? o.ships_out
                            : o.assets) = *v;
    } else {
      std::fprintf(stderr, "gridfleet-sim: unknown option %s (see --help)\n", a.c_str());
      return std::nullopt;
    }
  }
  return o;
}

// A ship file wins over a save file, and with neither the default ship is used. When a given file
// cannot be used, the reason is printed and nothing is returned, rather than falling back to
// another ship.
std::optional<game::ShipGrid> player_ship(const Options& o) {
  if (o.ship_file) {
    sim::ShipFile f = sim::read_ship_file(*o.ship_file);
    if (!f.ship) std::fprintf(stderr, "gridfleet-sim: %s\n", f.error.c_str());
    return f.ship;
  }
  if (o.save_file) {
    auto data = game::read_save_file(*o.save_file);
    if (!data) {
      std::fprintf(stderr, "gridfleet-sim: %s: %s\n", o.save_file->c_str(),
                   data.error().message.c_str());
      return std::nullopt;
    }
    // A save can be read and still be unfit for use, so this is asked before anything of it
    // reaches the game state.
    if (auto why = data.value().unusable_reason()) {
      std::fprintf(stderr, "gridfleet-sim: %s: %s\n", o.save_file->c_str(), why->c_str());
      return std::nullopt;
    }
    // The save is loaded into the global state and its grid read back from there. run_fight does
    // not reset the rest of that state, so the fights start from it.
    std::move(data).value().apply_to_state();
    return GlobalVariables::PlayerShipParts;
  }
  return game::default_player_ship();
}

// Fights the same level and ship once per seed and prints each result. The first fight that cannot
// be run ends the whole series with status 1, without a summary. The fights share the global
// state: level, ship and seed are set anew for each, but changes to things such as storage carry
// over to the next.
int fight(const Options& o, const game::ShipGrid& ship) {
  const int count = o.seeds > 0 ? o.seeds : 1;
  int wins = 0, losses = 0, timeouts = 0;
  double time_sum = 0, taken_sum = 0, fight_seconds = 0;
  const auto began = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    sim::FightSetup setup;
    setup.level = o.level;
    setup.ship = ship;
    setup.policy = o.policy;
    // Seeds follow on from the first: --seed 5 with --seeds 3 fights 5, 6 and 7.
    setup.seed = o.seed + static_cast<uint64_t>(i);
    setup.time_limit = o.time_limit;
    std::string error;
    const auto result = sim::run_fight(setup, &error);
    if (!result) {
      std::fprintf(stderr, "gridfleet-sim: %s\n", error.c_str());
      return 1;
    }
    std::fputs(sim::describe(setup, *result).c_str(), stdout);
    // Each comparison adds 0 or 1, so the three counts add up to the number of fights.
    wins += result->outcome == sim::Outcome::Win;
    losses += result->outcome == sim::Outcome::Loss;
    timeouts += result->outcome == sim::Outcome::TimeOut;
    time_sum += result->fight_time;
    taken_sum += result->total_taken();
    // Frames rather than fight_time, because the wait for prizes after a win is simulated as well
    // and belongs in the speed figure. 60 is the frame rate of run_fight.
    fight_seconds += static_cast<double>(result->frames) / 60.0;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // A single fight has said it all in its own lines. The means take in lost and timed-out fights
  // too.
  if (count > 1)
    std::printf(
        "%d fights: %d won, %d lost, %d timed out; mean fight time %.2f s, mean damage "
        "taken %.1f\n",
        count, wins, losses, timeouts, time_sum / count, taken_sum / count);
  std::printf("simulated %.1f s of fight in %.3f s (%.0f x real time)\n", fight_seconds, wall,
              wall > 0 ? fight_seconds / wall : 0.0);
  return 0;
}

// The policies fought beside the progression's own in a report.
std::vector<sim::Policy> compared(const Options& o) {
  // A given list is used as it stands, even when it is empty or names the run's own policy.
  if (o.compare) return *o.compare;
  std::vector<sim::Policy> out;
  for (sim::Policy p : {sim::Policy::Hold, sim::Policy::Track, sim::Policy::Dodge})
    if (p != o.policy) out.push_back(p);
  return out;
}

// Used for runs in this process and in child processes alike, so both get the same settings and
// differ by seed alone. The policies to compare are filled in for a report only.
sim::ProgressionSetup progression_setup(const Options& o, uint64_t seed) {
  sim::ProgressionSetup p;
  p.seed = seed;
  p.policy = o.policy;
  p.retries = o.retries;
  p.catch_up_rounds = o.catch_up;
  p.replays_per_round = o.replays;
  p.time_limit = o.time_limit;
  p.last_level = o.last_level;
  if (o.report) p.compare = compared(o);
  return p;
}

void print_level(const sim::LevelRun& l) {
  // The time and damage printed are those of the last try; a level without fights shows zeros.
  const sim::FightResult* last = l.fights.empty() ? nullptr : &l.fights.back();
  std::string replays;
  if (l.replays > 0) replays = ", " + std::to_string(l.replays) + " replays";
  std::printf(
      "level %3d: %s after %zu %s%s, %6.1f s, damage taken %3d; power %5.1f defence %4.0f "
      "against %5.1f / %4.0f; %d parts owned\n",
      l.level, l.won ? "won " : "lost", l.fights.size(), l.fights.size() == 1 ? "try " : "tries",
      replays.c_str(), last ? last->fight_time : 0.0f, last ? last->total_taken() : 0,
      static_cast<double>(l.player_power), static_cast<double>(l.player_defence),
      static_cast<double>(l.enemy_power), static_cast<double>(l.enemy_defence), l.parts_owned);
  // Flushed line by line, so that progress can be followed when stdout is a file or a pipe.
  std::fflush(stdout);
}

// Plays one run, printing each level as it is finished. A ship that cannot be written does not
// stop the run: the remaining levels are still played, and the failure shows in the exit status.
int progression(const Options& o) {
  const auto began = std::chrono::steady_clock::now();
  bool written = true;
  // Made before the run, as the callback writes into it after each level.
  if (o.ships_out) std::filesystem::create_directories(*o.ships_out);
  const auto runs = sim::run_progression(progression_setup(o, o.seed), [&](const sim::LevelRun& l) {
    print_level(l);
    if (!o.ships_out) return;
    const std::string path =
        (std::filesystem::path(*o.ships_out) / (std::to_string(l.level) + ".txt")).string();
    if (const engine::FileStatus status = engine::Files::write(path, sim::format_ship(l.ship));
        !status) {
      std::fprintf(stderr, "gridfleet-sim: %s\n", status.error.c_str());
      written = false;
    }
  });
  // Leaves before the summary and before --ship-out is written.
  if (!written) return 1;
  int won = 0;
  for (const auto& l : runs)
    won += l.won;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%d of %zu levels won in %.1f s\n", won, runs.size(), wall);
  // The ship is taken from the global state, where run_fight puts the ship of each fight it runs.
  if (o.ship_out) {
    const engine::FileStatus status =
        engine::Files::write(*o.ship_out, sim::format_ship(GlobalVariables::PlayerShipParts));
    if (!status) {
      std::fprintf(stderr, "gridfleet-sim: %s\n", status.error.c_str());
      return 1;
    }
  }
  return 0;
}

// A run of each seed, each in a process of its own (every process has its own game state),
// at most `jobs` at a time: the next starts as soon as one is done. What each writes is
// gathered through a pipe, read while it runs.
std::vector<std::optional<std::vector<sim::LevelRun>>> runs_elsewhere(
    const Options& o, const std::vector<uint64_t>& seeds, int jobs) {
  // Results are stored by the index of their seed, not in the order the runs end, so the caller
  // can match them up. An entry left empty means that run did not succeed.
  const int count = static_cast<int>(seeds.size());
  std::vector<std::optional<std::vector<sim::LevelRun>>> out(static_cast<size_t>(count));
  // The parent's record of a running process: the read end of its pipe, the seed's index and the
  // text received so far.
  struct Child {
    pid_t pid;
    int fd;
    int index;
    std::string text;
  };
  std::vector<Child> running;
  int next = 0;
  std::fflush(stdout);
  // Forks a process for seed k and returns false if the pipe or the fork fails. In that case
  // `next` stays where it is, so the same seed is tried again after another round of polling,
  // provided other runs are still going.
  auto start = [&](int k) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      // The child inherits the read ends of the other runs' pipes and has no use for them.
      for (const Child& c : running)
        ::close(c.fd);
      const std::string text =
          sim::runs_text(sim::run_progression(progression_setup(o, seeds[static_cast<size_t>(k)])));
      size_t at = 0;
      // A write may take only part of the text, so it goes on from where the last one stopped. The
      // child leaves through _exit, which skips the exit handlers and the stdio buffers it copied
      // from the parent.
      while (at < text.size()) {
        const ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
        if (n <= 0) ::_exit(1);
        at += static_cast<size_t>(n);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has just closed its copy of the write end. This has to happen whether or not the
    // fork worked: while any write end is open, reading never reaches the end of the data, and a
    // later child would inherit the copy.
    if (pid < 0) {
      ::close(fds[0]);
      return false;
    }
    running.push_back({pid, fds[0], k, {}});
    return true;
  };
  while (next < count && static_cast<int>(running.size()) < jobs && start(next))
    ++next;
  // Reads from whichever pipes have something, so that no child stays blocked on a full pipe while
  // the parent waits for another.
  while (!running.empty()) {
    std::vector<pollfd> fds;
    for (const Child& c : running)
      fds.push_back({c.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      // A signal can interrupt the wait without anything being wrong, so poll is called again.
      if (errno == EINTR) continue;
      break;
    }
    // Goes backwards because finished runs are erased on the way: erasing entry i moves just the
    // entries behind it, which are already dealt with, so fds[i] and running[i] still belong
    // together.
    for (size_t i = running.size(); i-- > 0;) {
      // POLLHUP counts as well, since a child that has closed its end may report that without
      // POLLIN; the read then returns 0 and the run is finished below.
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Child& c = running[i];
      char buf[65536];
      const ssize_t n = ::read(c.fd, buf, sizeof buf);
      if (n > 0) {
        c.text.append(buf, static_cast<size_t>(n));
        continue;
      }
      ::close(c.fd);
      int status = 0;
      ::waitpid(c.pid, &status, 0);
      // The text is parsed after a normal exit with status 0 only. A child that failed halfway may
      // have sent part of its text, which is dropped.
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        out[static_cast<size_t>(c.index)] = sim::parse_runs_text(c.text);
      running.erase(running.begin() + static_cast<long>(i));
    }
    while (next < count && static_cast<int>(running.size()) < jobs && start(next))
      ++next;
  }
  return out;
}

// Runs the progression for every seed, sums up the runs and writes the report. The exit status
// tells whether the runs finished and the report was written; a target that was not met is printed
// but does not change it.
int report(const Options& o) {
  const auto began = std::chrono::steady_clock::now();
  const int seeds = o.seeds > 0 ? o.seeds : 8;
  // The report's seeds, then those it checks the levels on.
  std::vector<uint64_t> all;
  // With --seed 1, 8 seeds, and two check seeds from 101, the list is 1 to 8, then 101 and 102.
  // The loop further down tells the two groups apart by position alone, so this order matters.
  for (int i = 0; i < seeds; ++i)
    all.push_back(o.seed + static_cast<uint64_t>(i));
  for (int i = 0; i < o.check_seeds; ++i)
    all.push_back(o.check_seed + static_cast<uint64_t>(i));
  // With one job this is just a row of empty entries and the runs are made in the loop below, each
  // line appearing as its run ends. With more jobs, all runs are over before the first line is
  // printed.
  std::vector<std::optional<std::vector<sim::LevelRun>>> done =
      o.jobs == 1 ? std::vector<std::optional<std::vector<sim::LevelRun>>>(all.size())
                  : runs_elsewhere(o, all, o.jobs);
  std::vector<std::vector<sim::LevelRun>> runs, checks;
  std::vector<sim::RunSummary> summaries, check_summaries;
  for (size_t i = 0; i < all.size(); ++i) {
    std::optional<std::vector<sim::LevelRun>> run =
        o.jobs == 1 ? std::optional(sim::run_progression(progression_setup(o, all[i])))
                    : std::move(done[i]);
    // One missing run ends the report, as the sums would otherwise cover fewer seeds than the
    // report states.
    if (!run) {
      std::fprintf(stderr, "gridfleet-sim: the run of seed %llu did not finish\n",
                   static_cast<unsigned long long>(all[i]));
      return 1;
    }
    // With 8 seeds, index 8 is the first check run and is printed as number 8 - 8 + 1 = 1.
    const bool checking = i >= static_cast<size_t>(seeds);
    // Summed up before the run is moved into its list, which leaves *run without its levels.
    const sim::RunSummary r = sim::summarize_run(all[i], *run);
    (checking ? check_summaries : summaries).push_back(r);
    (checking ? checks : runs).push_back(std::move(*run));
    std::printf(
        "%s %zu of %zu (seed %llu): %d of %d levels won, %d within their tries, %d replays\n",
        checking ? "check run" : "run", checking ? i - static_cast<size_t>(seeds) + 1 : i + 1,
        checking ? static_cast<size_t>(o.check_seeds) : static_cast<size_t>(seeds),
        static_cast<unsigned long long>(r.seed), r.levels_won, r.levels, r.won_in_tries, r.replays);
    std::fflush(stdout);
  }
  sim::ReportInfo info;
  info.first_seed = o.seed;
  info.runs = summaries;
  info.seeds = seeds;
  info.policy = sim::policy_name(o.policy);
  for (sim::Policy p : compared(o))
    info.compared.push_back(sim::policy_name(p));
  info.retries = o.retries;
  info.catch_up_rounds = o.catch_up;
  info.replays_per_round = o.replays;
  // No option sets this one, so the report states the default of ProgressionSetup, which the runs
  // use as well.
  info.catch_up_tries = sim::ProgressionSetup{}.catch_up_tries;
  info.time_limit = o.time_limit;
  // Without check seeds `other` stays empty, and the second set of targets below is skipped.
  if (o.check_seeds > 0)
    info.other =
        sim::OtherSeeds{o.check_seed, o.check_seeds, sim::summarize(checks), check_summaries};
  // Taken before the report is written because the report is handed this figure; the closing line
  // prints the same one, so writing time is not in it.
  info.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const auto levels = sim::summarize(runs);
  std::string error;
  if (!sim::write_balance_report(*o.report, levels, info, &error)) {
    std::fprintf(stderr, "gridfleet-sim: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& f : sim::balance_findings(levels))
    std::printf("%s\n", f.c_str());
  for (const sim::Target& t : sim::ladder_targets(levels, info))
    std::printf("%s %s: %s\n", t.met ? "met    " : "NOT MET", t.goal.c_str(), t.measured.c_str());
  if (info.other) {
    // A copy of the report's settings with the runs replaced by the check runs, so that the same
    // targets are measured on the other seeds.
    sim::ReportInfo other = info;
    other.runs = info.other->runs;
    for (const sim::Target& t : sim::ladder_targets(info.other->levels, other))
      std::printf("%s on other seeds: %s: %s\n", t.met ? "met    " : "NOT MET", t.goal.c_str(),
                  t.measured.c_str());
  }
  std::printf("wrote %s/balance.md, balance.csv and balance.svg in %.0f s\n", o.report->c_str(),
              info.seconds);
  return 0;
}

}  // namespace

// Exit status 2 means unusable options or an unusable ship, 1 that a chosen mode failed, 0
// success. --help leaves from within parse, before the temporary directory is made.
int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) return 2;
  engine::Log::set_quiet(true);
  // Set before any mode starts, since the levels are read from there.
  if (options->assets) engine::Resources::set_assets_dir(*options->assets);
  // Nothing of the player's own progress is read or written: a fight that saves saves here.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("gridfleet-sim-" + std::to_string(::getpid()));
  // The process id in the name keeps simulators running at the same time out of each other's
  // files. The directory must be in place before the first fight, which may save.
  std::filesystem::create_directories(data);
  engine::Files::set_data_dir(data.string());
  int status = 2;
  // --report takes precedence over --progression, and either over a plain fight. If player_ship
  // returns nothing, no branch runs and the status stays 2.
  if (options->report)
    status = report(*options);
  else if (options->progression)
    status = progression(*options);
  else if (const auto ship = player_ship(*options))
    status = fight(*options, *ship);
  // With an error code, a failed removal does not throw and the mode's status is still returned.
  // Child processes of a report leave through _exit and do not get here, so the directory is
  // removed once, by the parent.
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return status;
}
