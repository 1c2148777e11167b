#!/usr/bin/env bash
# Level 1 played by the program itself from a script of touches (--input, headless): the
# main menu's Start, level 1, its start panel, the fight steered under the enemy to the win
# panel, and back to the level select. The save file afterwards has level 2 open and
# level 1's stars.
# Usage: fight_script.sh GRIDFLEET_BINARY BUILD_DIR
set -euo pipefail
program=$1
script="$(dirname "$0")/fixtures/input/level1_win.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "$1"
  cat "$work/log"
  exit 1
}
timeout 120 "$program" --headless --seed 1 --data-dir "$work/data" --input "$script" \
  >"$work/log" 2>&1 || fail "the scripted run failed"

# The win's star record (the level's index, then the table's length), then the panel's
# Levels button.
grep -qx "Player lost" "$work/log" && fail "the player lost"
tr '\n' ' ' <"$work/log" | grep -q " 1 121 load levels" ||
  fail "no win panel and no way back to the level select"
if grep "^error:" "$work/log" | grep -vqx "error: File not found"; then
  fail "error lines besides the missing first save"
fi

"$program" --print-save "$work/data/save.dat" >"$work/save.json"
grep -q '"level_max":2,' "$work/save.json" || {
  cat "$work/save.json"
  fail "level 2 is not open"
}
grep -qE '"levels_stars":\[0,[123],0,' "$work/save.json" || {
  cat "$work/save.json"
  fail "level 1 has no stars"
}
echo "level 1 won from a script: $(grep -oE '"levels_stars":\[0,[123]' "$work/save.json" |
  tail -c 2) stars, level 2 open"
