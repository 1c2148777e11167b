#!/usr/bin/env bash
# The fight in a real window (under Xvfb): the fight screen with its speed and pause buttons,
# the pause panel, the win panel with the fight's statistics; levels 1, 40 and 120 two
# seconds in and a fight mid-way. Each screenshot is written and shows a picture.
# Usage: fight_screenshots.sh GRIDFLEET_BINARY BUILD_DIR
# With FIGHT_SCREENSHOTS=DIR the pictures are kept there to be looked at.
set -euo pipefail
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${FIGHT_SCREENSHOTS:-$work/shots}
mkdir -p "$out"
shots='FightScreenshots.FightPauseAndWin:FightLevelScreenshots.LevelsTwoSecondsIn:FightLevelScreenshots.MidWay'
SDL_AUDIODRIVER=dummy GRIDFLEET_SCREENSHOT_DIR="$out" xvfb-run -a "$build/game_tests" \
  --gtest_filter="$shots" >"$work/shots.log" 2>&1 || { cat "$work/shots.log"; exit 1; }
if grep -E "Picture (not found|could not be read)" "$work/shots.log"; then exit 1; fi
GRIDFLEET_SCREENSHOT_DIR="$out" "$build/game_tests" \
  --gtest_filter='FightScreenshots.AreNotBlank:FightLevelScreenshots.AreNotBlank' \
  >"$work/check.log" 2>&1 || { cat "$work/check.log"; exit 1; }
ls -l "$out"
