#!/usr/bin/env bash
# The program stops at start, with a clear error and a failing status, on options it
# cannot run with.
# Arguments: the gridfleet program, the build folder.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/empty" "$work/data"

# expect STATUS TEXT ARGS...: the run ends with STATUS and its output holds TEXT.
expect() {
  local want="$1" text="$2"
  shift 2
  local status=0
  SDL_AUDIODRIVER=dummy timeout 20 "$program" --data-dir "$work/data" "$@" \
    >"$work/out.txt" 2>&1 || status=$?
  if [ "$status" != "$want" ] || ! grep -qF -- "$text" "$work/out.txt"; then
    echo "gridfleet $*: status $status (want $want), output:"
    cat "$work/out.txt"
    exit 1
  fi
}

expect 2 "the assets folder $work/missing is not a folder" --assets "$work/missing" --headless --frames 1
expect 2 "the assets folder $work/empty has no levels/ in it" --assets "$work/empty" --headless --frames 1
expect 2 "has no levels/ in it" --assets "$work/empty" --check-levels
expect 2 "--headless needs --frames N, --seconds S, --screenshot FILE or" --headless
expect 2 "cannot go together" --check-levels --print-save "$work/data/save.dat"
expect 2 "--check-levels runs no game: it cannot go with --headless" --check-levels --headless --frames 1
expect 2 "--print-save runs no game" --print-save s --screenshot a.png --after 1
expect 2 "--print-save needs a non-empty FILE" --print-save=
expect 2 "--check-levels takes no value" --check-levels=1
expect 2 "--level needs --dev --scene Play" --level 3 --dev

# --input reads a regular file of a sane size only, and never waits on it; a number out of
# its range is refused, and the file's control bytes reach the terminal masked.
mkfifo "$work/fifo"
truncate -s 17M "$work/huge.txt"
expect 2 "gridfleet: $work/empty: is a folder, not a script file" --headless --input "$work/empty"
expect 2 "gridfleet: $work/fifo: is a FIFO (a named pipe), not a script file" --headless --input "$work/fifo"
expect 2 "gridfleet: /dev/zero: is a device, not a script file" --headless --input /dev/zero
expect 2 "gridfleet: $work/huge.txt: larger than 16 MiB, more than any script of touches and keys" \
  --headless --input "$work/huge.txt"
echo "1 scroll 540 900 1e30" >"$work/fling.txt"
expect 2 "fling.txt, line 1: the scroll \"1e30\" is outside -100 to 100 notches" --headless --input "$work/fling.txt"
printf '1 \033[2J\033]0;owned\007 1 2\n' >"$work/escape.txt"
expect 2 'escape.txt, line 1: unknown event "\x1B[2J\x1B]0;owned\x07"' --headless --input "$work/escape.txt"
if grep -q $'\033' "$work/out.txt"; then
  echo "a control byte of the script reached the terminal: $(od -c "$work/out.txt" | head -3)"
  exit 1
fi
expect 2 "--seconds needs a number of seconds from 0 to 86400 (a day), not \"1e300\"" --headless --seconds 1e300
expect 2 "--frames needs a whole number of frames from 0 to 5184000 (a day)" --headless --frames 9999999999
expect 2 'unknown option: --\x1B[31m' $'--\033[31m'

# Without a display a window would run where nobody sees it: the program says so.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 20 "$program" \
  --data-dir "$work/data" >"$work/out.txt" 2>&1 || status=$?
if [ "$status" != 2 ] || ! grep -qF "gridfleet: no display to open a window on (DISPLAY is not set); run with --headless to play without a window" "$work/out.txt"; then
  echo "a start without a display: status $status, output:"
  cat "$work/out.txt"
  exit 1
fi

# A save.dat that is a folder is reported at start, and leaving says the progress is lost.
mkdir -p "$work/folder-save/save.dat"
status=0
SDL_AUDIODRIVER=dummy timeout 20 "$program" --data-dir "$work/folder-save" --headless --frames 5 \
  >"$work/out.txt" 2>&1 || status=$?
for line in "error: Progress cannot be saved: A folder is where the save file goes: $work/folder-save/save.dat" \
  "error: Left the game with progress not saved (save.dat is a folder)"; do
  if [ "$status" != 0 ] || ! grep -qxF "$line" "$work/out.txt"; then
    echo "save.dat as a folder: status $status, no line \"$line\" in:"
    cat "$work/out.txt"
    exit 1
  fi
done

# A first start says plainly that a new game begins.
status=0
SDL_AUDIODRIVER=dummy timeout 20 "$program" --data-dir "$work/first" --headless --frames 5 \
  >"$work/out.txt" 2>&1 || status=$?
if [ "$status" != 0 ] || ! grep -A1 -xF "error: File not found" "$work/out.txt" | grep -qxF "No save file yet: a new game starts"; then
  echo "a first start: status $status, output:"
  cat "$work/out.txt"
  exit 1
fi

# A folder where a level file should be, and raw bytes in a level, are named plainly.
cp -r "$(dirname "$0")/../assets" "$work/assets"
rm "$work/assets/levels/5.txt"
mkdir "$work/assets/levels/5.txt"
{
  printf '\xef\xbb\xbf,,,,,,,,,\n'
  for row in 1 2 3 4; do printf ',,,,,,,,,\n'; done
  printf ',,,,O0^,,,,,\n'
  for row in 6 7 8 9; do printf ',,,,,,,,,\n'; done
} >"$work/assets/levels/6.txt"
expect 1 "levels/5.txt: not a file" --assets "$work/assets" --check-levels
expect 1 'levels/6.txt: row 0 column 0: "\xEF\xBB\xBF" is not a part type' --assets "$work/assets" --check-levels
echo "command line: refusals are clear"
