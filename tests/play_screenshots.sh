#!/usr/bin/env bash
# A fight in a real window (under Xvfb): the ship steered mid-fight, the win panel, the fail
# panel with its advert button, the stand-in advert, the revive's countdown and the first
# fight's hints; each
# screenshot is written and shows a picture.
# Usage: play_screenshots.sh GRIDFLEET_BINARY BUILD_DIR
# With PLAY_SCREENSHOTS=DIR the pictures are kept there to be looked at.
set -euo pipefail
exec bash "$(dirname "$0")/support/window_screenshots.sh" "$2" "${PLAY_SCREENSHOTS:-}" \
  'PlayScreenshots.SteeringWinFailAdvertAndCountdown:PlayScreenshots.FirstFightHints' \
  'PlayScreenshots.AreNotBlank'
