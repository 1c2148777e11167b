#!/usr/bin/env bash
# The ship editor with a ship and a full storage, a part carried mid-drag, and the level
# builder, in a real window (under Xvfb): each screenshot is written and shows a picture.
# Usage: editor_screenshots.sh GRIDFLEET_BINARY BUILD_DIR
# With EDITOR_SCREENSHOTS=DIR the pictures are kept there to be looked at.
set -euo pipefail
exec bash "$(dirname "$0")/support/window_screenshots.sh" "$2" "${EDITOR_SCREENSHOTS:-}" \
  'EditorScreenshots.ShipFullStorageMidDragAndBuilder' \
  'EditorScreenshots.AreNotBlank'
