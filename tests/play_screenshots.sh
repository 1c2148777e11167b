#!/usr/bin/env bash
# A fight in a real window (under Xvfb): the ship steered mid-fight, the win panel, the fail
# panel with its advert button, the stand-in advert and the revive's countdown; each
# screenshot is written and shows a picture.
# Usage: play_screenshots.sh GRIDFLEET_BINARY BUILD_DIR
# With PLAY_SCREENSHOTS=DIR the pictures are kept there to be looked at.
set -euo pipefail
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${PLAY_SCREENSHOTS:-$work/shots}
mkdir -p "$out"
SDL_AUDIODRIVER=dummy GRIDFLEET_SCREENSHOT_DIR="$out" xvfb-run -a "$build/game_tests" \
  --gtest_filter='PlayScreenshots.SteeringWinFailAdvertAndCountdown' >"$work/shots.log" 2>&1 || {
  cat "$work/shots.log"; exit 1; }
if grep -E "Picture (not found|could not be read)" "$work/shots.log"; then exit 1; fi
GRIDFLEET_SCREENSHOT_DIR="$out" "$build/game_tests" --gtest_filter='PlayScreenshots.AreNotBlank' \
  >"$work/check.log" 2>&1 || { cat "$work/check.log"; exit 1; }
ls -l "$out"
