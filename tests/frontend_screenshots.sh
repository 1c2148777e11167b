#!/usr/bin/env bash
# The main menu, the reset panel, the level map and an open start panel in a real window
# (under Xvfb): each screenshot is written and shows a picture.
# Usage: frontend_screenshots.sh GRIDFLEET_BINARY BUILD_DIR
# With FRONTEND_SCREENSHOTS=DIR the pictures are kept there to be looked at.
set -euo pipefail
program=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${FRONTEND_SCREENSHOTS:-$work/shots}
mkdir -p "$out" "$work/data"

# Without a window the program runs the same scenes: the main menu loads and writes the save.
"$program" --headless --frames 5 --data-dir "$work/headless" >"$work/headless.log" 2>&1 || {
  cat "$work/headless.log"; exit 1; }
grep -q "File not found" "$work/headless.log" && grep -q "Load file" "$work/headless.log" || {
  echo "the first headless run did not start at the main menu"; cat "$work/headless.log"; exit 1; }
[ -s "$work/headless/save.dat" ] || { echo "the headless run wrote no save file"; exit 1; }
"$program" --headless --frames 5 --data-dir "$work/headless" >"$work/headless.log" 2>&1
if grep -q "File not found" "$work/headless.log"; then
  echo "the second headless run did not find the save"; cat "$work/headless.log"; exit 1
fi

# The program itself starts at the main menu.
SDL_AUDIODRIVER=dummy xvfb-run -a "$program" --data-dir "$work/data" \
  --screenshot "$out/program_main_menu.png" --after 1 >"$work/log" 2>&1 || {
  cat "$work/log"; exit 1; }
grep -q "Load file" "$work/log" || { echo "the main menu did not load the save"; cat "$work/log"; exit 1; }
[ -s "$work/data/save.dat" ] || { echo "the main menu wrote no save file"; exit 1; }

# The scenes with a player's progress, through the same scene code in a window.
SDL_AUDIODRIVER=dummy GRIDFLEET_SCREENSHOT_DIR="$out" xvfb-run -a "$build/game_tests" \
  --gtest_filter='FrontendScreenshots.MainMenuAndResetPanel:FrontendScreenshots.LevelMapAndStartPanel:FrontendScreenshots.BossLevelOnTheMapAndItsStartPanel' \
  >"$work/shots.log" 2>&1 || { cat "$work/shots.log"; exit 1; }
if grep -E "Picture (not found|could not be read)" "$work/log" "$work/shots.log"; then
  exit 1
fi
for shot in main_menu reset_panel level_map level_map_50_won start_panel start_panel_late \
  all_levels_won boss_level_map boss_start_panel; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot.png"; cat "$work/shots.log"; exit 1; }
done
GRIDFLEET_SCREENSHOT_DIR="$out" "$build/game_tests" --gtest_filter='FrontendScreenshots.AreNotBlank' \
  >"$work/check.log" 2>&1 || { cat "$work/check.log"; exit 1; }
ls -l "$out"
