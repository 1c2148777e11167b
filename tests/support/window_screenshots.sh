#!/usr/bin/env bash
# Takes screenshots in a real window (under Xvfb) through game tests that write them, then
# checks each shows a picture. Shared by the screenshot scripts of tests/.
# Usage: window_screenshots.sh BUILD_DIR KEEP_DIR SHOTS_FILTER CHECK_FILTER
#   KEEP_DIR      where the pictures are kept to be looked at (empty: a temporary folder)
#   SHOTS_FILTER  the gtest filter of the tests that take them (GRIDFLEET_SCREENSHOT_DIR set)
#   CHECK_FILTER  the gtest filter of the tests that check them
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${2:-$work/shots}
mkdir -p "$out"
SDL_AUDIODRIVER=dummy GRIDFLEET_SCREENSHOT_DIR="$out" xvfb-run -a "$build/game_tests" \
  --gtest_filter="$3" >"$work/shots.log" 2>&1 || { cat "$work/shots.log"; exit 1; }
if grep -E "Picture (not found|could not be read)" "$work/shots.log"; then exit 1; fi
GRIDFLEET_SCREENSHOT_DIR="$out" "$build/game_tests" --gtest_filter="$4" \
  >"$work/check.log" 2>&1 || { cat "$work/check.log"; exit 1; }
ls -l "$out"
