#!/usr/bin/env bash
# Start to first frame of the real program, process start included: the median wall time of
# several runs that stop right after their first frame, headless (--headless --frames 1) and
# in a window (under Xvfb when there is no display; --screenshot after the first frame, the
# one way a windowed run stops by itself, so the figure includes writing that PNG).
# Usage: bench/start_to_first_frame.sh [build/gridfleet] [runs]
set -euo pipefail
# One X server for all runs (its own start is no part of the game's).
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a "$0" "$@"; fi
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/gridfleet}
runs=${2:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median_ms() {  # command...: the median wall time of $runs runs, in milliseconds
  local times=()
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    times+=($(((t1 - t0) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# A first start writes the save file; the timed runs find it, as every later start does.
"$program" --headless --frames 1 --data-dir "$work" >/dev/null 2>&1
echo "start to first frame, headless: $(median_ms "$program" --headless --frames 1 --data-dir "$work") ms"
windowed=("$program" --data-dir "$work" --screenshot "$work/first.png" --after 0)
echo "start to first frame, window: $(median_ms "${windowed[@]}") ms (median of $runs runs)"
