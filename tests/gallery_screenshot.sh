#!/usr/bin/env bash
# Starts the real program in a window under Xvfb on the interface gallery, takes a
# screenshot, and checks that it shows a picture: the window's size and many colours.
# Usage: gallery_screenshot.sh GRIDFLEET_BINARY BUILD_DIR
set -euo pipefail
gridfleet=$1
build=$2
pngstat="$build/gridfleet-pngstat"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! command -v xvfb-run >/dev/null; then
  echo "gallery_screenshot: xvfb-run is missing (scripts/setup installs it)" >&2
  exit 1
fi

shot="$out/gallery.png"
SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$gridfleet" --scene ui-gallery --screenshot "$shot" --after 1 2>"$out/log" || {
  echo "gallery_screenshot: the program failed" >&2
  cat "$out/log" >&2
  exit 1
}
[ -s "$shot" ] || { echo "gallery_screenshot: no screenshot written" >&2; exit 1; }
grep -q "Screenshot written: $shot" "$out/log" || { cat "$out/log" >&2; exit 1; }

read -r width height colours < <("$pngstat" "$shot")
echo "gallery_screenshot: ${width}x${height}, $colours colours"
[ "$width" -eq 540 ] && [ "$height" -eq 960 ] || {
  echo "gallery_screenshot: expected the default 540 x 960 window" >&2
  exit 1
}
# Art, text and gradients give thousands of colours; a blank or single-colour window a few.
[ "$colours" -ge 1000 ] || { echo "gallery_screenshot: the picture looks blank" >&2; exit 1; }

# The only error is the gallery's deliberately missing picture.
if grep "^error:" "$out/log" | grep -v "Picture not found: images/No_such_picture" >&2; then
  echo "gallery_screenshot: unexpected errors" >&2
  exit 1
fi

# Headless, the same gallery renders through the software renderer to the same picture size.
SDL_AUDIODRIVER=dummy timeout 60 "$gridfleet" --scene ui-gallery --headless \
  --screenshot "$out/headless.png" --after 0.5 2>/dev/null
read -r width height colours < <("$pngstat" "$out/headless.png")
[ "$width" -eq 540 ] && [ "$colours" -ge 1000 ] || {
  echo "gallery_screenshot: headless screenshot looks wrong (${width}x${height}, $colours colours)" >&2
  exit 1
}
# A screenshot that cannot be written is a failure, not a silent success.
if SDL_AUDIODRIVER=dummy timeout 60 "$gridfleet" --scene ui-gallery --headless \
  --screenshot "$out/no/such/folder/x.png" --after 0 2>/dev/null; then
  echo "gallery_screenshot: an unwritable screenshot reported success" >&2
  exit 1
fi
echo "gallery_screenshot: ok"
