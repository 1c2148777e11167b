#!/usr/bin/env bash
# The art sheet opens in a real window (under Xvfb) and its screenshot shows the pictures.
# Usage: art_sheet_screenshot.sh GRIDFLEET_BINARY BUILD_DIR
set -euo pipefail
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

SDL_AUDIODRIVER=dummy xvfb-run -a "$program" --scene art-sheet --screenshot "$out/sheet.png" \
  --after 1 >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
if [ ! -s "$out/sheet.png" ]; then
  echo "no screenshot written"; cat "$out/log"; exit 1
fi
# A sheet of 80-odd detailed pictures compresses far worse than an empty or one-colour
# window, which comes out at a few kilobytes.
size=$(stat -c %s "$out/sheet.png")
if [ "$size" -lt 60000 ]; then
  echo "screenshot is only $size bytes: the pictures are not drawn"; exit 1
fi
if grep -E "Picture (not found|could not be read)" "$out/log"; then
  exit 1
fi
echo "art sheet screenshot: $size bytes"
