#!/usr/bin/env bash
# A win left in the second before its panel, by the program itself (headless, --input): the
# development run's "Next level" at 3.0 s, then the back key at 3.5 s, or the program ending
# there as when the window is closed. Either way the save afterwards has level 2 open and
# level 1's stars.
# Usage: win_edges_script.sh GRIDFLEET_BINARY BUILD_DIR
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "Next level" sits at the top right: (920, 55) on the 1080 x 1920 screen.
printf '3.0 down 920 55\n3.05 up 920 55\n3.5 key back\n' >"$work/back.txt"
printf '3.0 down 920 55\n3.05 up 920 55\n' >"$work/close.txt"

check() {
  local way=$1
  shift
  timeout 60 "$program" --dev --scene Play --level 1 --headless --seed 1 \
    --data-dir "$work/$way" "$@" >"$work/$way.log" 2>&1 || {
    cat "$work/$way.log"
    echo "$way: the run failed"
    exit 1
  }
  "$program" --print-save "$work/$way/save.dat" >"$work/$way.json" || {
    cat "$work/$way.log"
    echo "$way: nothing was saved"
    exit 1
  }
  grep -q '"level_max":2,' "$work/$way.json" &&
    grep -qE '"levels_stars":\[0,[123],0,' "$work/$way.json" || {
    cat "$work/$way.log" "$work/$way.json"
    echo "$way: the win was not kept whole"
    exit 1
  }
  echo "$way: level 2 open, level 1 with $(grep -oE '"levels_stars":\[0,[123]' "$work/$way.json" |
    tail -c 2) stars"
}

check back --input "$work/back.txt"
check close --input "$work/close.txt" --seconds 3.5
