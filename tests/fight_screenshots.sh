#!/usr/bin/env bash
# The fight in a real window (under Xvfb): the fight screen with its speed and pause buttons,
# the pause panel, the win panel with the fight's statistics; levels 1, 40 and 120 two
# seconds in and a fight mid-way; a hit's flash, a part's explosion and a base's end. Each
# screenshot is written and shows a picture.
# Usage: fight_screenshots.sh GRIDFLEET_BINARY BUILD_DIR
# With FIGHT_SCREENSHOTS=DIR the pictures are kept there to be looked at.
set -euo pipefail
exec bash "$(dirname "$0")/support/window_screenshots.sh" "$2" "${FIGHT_SCREENSHOTS:-}" \
  'FightScreenshots.FightPauseAndWin:FightLevelScreenshots.LevelsTwoSecondsIn:FightLevelScreenshots.MidWay:FightLevelScreenshots.Effects' \
  'FightScreenshots.AreNotBlank:FightLevelScreenshots.AreNotBlank'
