#!/usr/bin/env bash
# gridfleet-sim as a person runs it: fights print what happened, a ship file is read, a
# short progression runs, and options it cannot run with stop it with a clear error.
# Arguments: the gridfleet program, the build folder.
set -euo pipefail
sim="$2/gridfleet-sim"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# expect STATUS TEXT ARGS...: the run ends with STATUS and its output holds TEXT.
expect() {
  local want="$1" text="$2"
  shift 2
  local status=0
  timeout 60 "$sim" "$@" >"$work/out.txt" 2>&1 || status=$?
  if [ "$status" != "$want" ] || ! grep -qF -- "$text" "$work/out.txt"; then
    echo "gridfleet-sim $*: status $status (want $want), output:"
    cat "$work/out.txt"
    exit 1
  fi
}

expect 0 "level 1, hold, seed 1: win after" --level 1 --policy hold
expect 0 "3 fights: 3 won, 0 lost, 0 timed out" --level 2 --seeds 3
printf ',,,,\n,,,,\n,,D0^,,\n,D0^,o0^,D0^,\n,,,,\n' >"$work/blocks.txt"
expect 0 "damage dealt: 0" --level 1 --ship "$work/blocks.txt" --time-limit 5
printf ',,,,\n,,X0^,,\n' >"$work/bad.txt"
expect 2 "bad.txt, line 2: cell 3: \"X0^\" is not a part type" --ship "$work/bad.txt"
expect 0 "3 of 3 levels won" --progression --last-level 3
# A small report, checked on another seed, with the other two policies beside dodge.
expect 0 "check run 1 of 1 (seed 101)" --report "$work/report" --seeds 2 --jobs 2 \
  --last-level 3 --check-seeds 1
grep -qF "## On other seeds" "$work/report/balance.md" || { echo "no check on other seeds"; exit 1; }
grep -qF "| levels | dodge first try | hold | track |" "$work/report/balance.md" ||
  { echo "the report does not show the three policies"; exit 1; }
expect 2 "--compare: \"fly\" is not a list of hold, dodge and track, or none" --compare fly
expect 2 "--policy: \"run\" is not hold, dodge or track" --policy run
expect 2 "--level: \"121\" is not a level from 1 to 120" --level 121
expect 2 "unknown option --fast" --fast
echo "gridfleet-sim: fights, ship files, progression and refusals as expected"
