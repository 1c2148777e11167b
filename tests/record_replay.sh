#!/usr/bin/env bash
# A session recorded with --record replays with --input to the same end: level 1 played from
# a script while it is recorded, then the record played into another data folder, gives the
# same save file. A record made without --seed names the seed it was played with.
# Usage: record_replay.sh GRIDFLEET_BINARY BUILD_DIR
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
timeout 120 "$program" --headless --seed 1 --data-dir "$work/played" --input "$script" \
  --record "$work/record.txt" >"$work/log" 2>&1 || fail "the recorded run failed"
grep -q "^# .*gridfleet --input FILE --seed 1$" "$work/record.txt" ||
  fail "the record does not name its seed: $(head -3 "$work/record.txt")"
[ "$(grep -vc '^#' "$work/record.txt")" -ge "$(grep -vcE '^(#|$)' "$script")" ] ||
  fail "the record holds fewer events than the script played"

timeout 120 "$program" --headless --seed 1 --data-dir "$work/replayed" --input "$work/record.txt" \
  >"$work/log" 2>&1 || fail "the replay failed"
"$program" --print-save "$work/played/save.dat" >"$work/played.json"
"$program" --print-save "$work/replayed/save.dat" >"$work/replayed.json"
grep -q '"level_max":2,' "$work/played.json" || fail "the recorded run did not win level 1"
cmp -s "$work/played.json" "$work/replayed.json" || {
  diff "$work/played.json" "$work/replayed.json" || true
  fail "the replay ended elsewhere"
}

# No --seed: one is chosen and written down, and the record plays.
timeout 60 "$program" --headless --frames 30 --data-dir "$work/third" --record "$work/r2.txt" \
  >"$work/log" 2>&1 || fail "a record without a seed failed"
seed=$(sed -n 's/^# .*--seed \([0-9]*\)$/\1/p' "$work/r2.txt")
[ -n "$seed" ] || fail "no seed in $(cat "$work/r2.txt")"
timeout 60 "$program" --headless --frames 30 --data-dir "$work/third" --seed "$seed" \
  --input "$work/r2.txt" >"$work/log" 2>&1 || fail "the seedless record does not play"

# A record that cannot be written stops the start.
status=0
"$program" --headless --frames 1 --data-dir "$work/third" --record "$work/no/such/dir/r.txt" \
  >"$work/log" 2>&1 || status=$?
[ "$status" = 2 ] && grep -q "gridfleet: --record: cannot write" "$work/log" ||
  fail "an unwritable record gave status $status"

# A full disk at the start stops the start; one that fills during the session (here the file
# size limit) ends the run with an error, and never with a record that passes for whole.
status=0
"$program" --headless --frames 1 --data-dir "$work/third" --record /dev/full >"$work/log" 2>&1 ||
  status=$?
[ "$status" = 2 ] && grep -q "gridfleet: --record: cannot write /dev/full: No space left on device" \
  "$work/log" || fail "a record on a full disk gave status $status"
# (The log goes through a pipe, which the size limit does not cut.)
set +e
(
  trap '' XFSZ
  ulimit -f 1
  exec "$program" --headless --seed 1 --data-dir "$work/fourth" --input "$script" \
    --record "$work/cut.txt"
) 2>&1 | cat >"$work/log"
status=${PIPESTATUS[0]}
set -e
[ "$status" = 1 ] &&
  grep -q "gridfleet: --record: cannot write $work/cut.txt: File too large; the record is incomplete" \
    "$work/log" || fail "a record cut short gave status $status"
echo "recorded and replayed level 1 to the same save"
