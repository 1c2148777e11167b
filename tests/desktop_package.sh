#!/usr/bin/env bash
# The desktop install and the Debian package: `cmake --install` into a fresh prefix, and the
# package from `cpack -G DEB` unpacked into a fresh folder. From each place the installed
# program shows its help, finds its installed assets (also after the folder is moved) and
# runs a short headless session that draws a picture.
# Usage: desktop_package.sh GRIDFLEET_BINARY BUILD_DIR
set -euo pipefail
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "desktop_package: $*" >&2; exit 1; }

# The program's folder under the prefix, as the build was configured (games by default).
games_dir=$(sed -n 's/^GRIDFLEET_INSTALL_GAMESDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
games_dir=${games_dir:-games}

# Runs the program installed under ROOT (games/gridfleet and share/gridfleet beside it).
check_installed() {
  local root=$1 name=$2
  local program=$root/$games_dir/gridfleet
  [ -x "$program" ] || fail "$name: no $program"
  "$program" --help >"$work/$name-help.txt" || fail "$name: --help failed"
  grep -q "^usage: gridfleet" "$work/$name-help.txt" || fail "$name: --help printed no usage"

  # The assets in use are the installed ones, not the source tree this was built from.
  "$program" --check-levels >"$work/$name-levels.txt" 2>&1 || {
    cat "$work/$name-levels.txt"; fail "$name: --check-levels failed"; }
  grep -q "checked 120 level files in $root/share/gridfleet/assets: 0 problem" \
    "$work/$name-levels.txt" || { cat "$work/$name-levels.txt"; fail "$name: assets not found in $root"; }

  # A short headless session of the main menu, drawn into a picture.
  SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$work/$name-data" \
    --screenshot "$work/$name.png" --after 0.3 >"$work/$name-run.log" 2>&1 || {
    cat "$work/$name-run.log"; fail "$name: the headless run failed"; }
  if grep -E "No assets folder|(Picture|Sound|Font) not found|could not be (read|opened)" "$work/$name-run.log"; then
    fail "$name: the installed program misses some of its assets"
  fi
  [ -s "$work/$name.png" ] || fail "$name: no screenshot written"
  [ -s "$work/$name-data/save.dat" ] || fail "$name: the main menu wrote no save file"
}

check_desktop_files() {
  local root=$1 name=$2
  local entry=$root/share/applications/gridfleet.desktop
  [ -f "$entry" ] || fail "$name: no desktop entry"
  grep -qx "Exec=gridfleet" "$entry" && grep -qx "Icon=gridfleet" "$entry" ||
    fail "$name: the desktop entry does not start gridfleet with its icon"
  if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
  for size in 48 64 128 256 512; do
    local icon=$root/share/icons/hicolor/${size}x${size}/apps/gridfleet.png
    [ -s "$icon" ] || fail "$name: no ${size}x${size} icon"
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
      fail "$name: the ${size}x${size} icon is not a PNG"
  done
}

# 1. cmake --install into a fresh prefix, then the same tree moved elsewhere.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || {
  cat "$work/install.log"; fail "cmake --install failed"; }
check_desktop_files "$work/prefix" install
check_installed "$work/prefix" install
mv "$work/prefix" "$work/moved"
check_installed "$work/moved" moved

# 2. The Debian package, unpacked into a fresh folder.
(cd "$build" && cpack -G DEB -B "$work/pkg") >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/pkg/gridfleet_*_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = gridfleet ] || fail "the package is not called gridfleet"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
  libbox2d2 libfontconfig1 fontconfig fonts-dejavu-core; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
# apt can resolve every dependency (from the machine or Debian's archive) and install it.
if command -v apt-get >/dev/null && [ "$(id -u)" -eq 0 ]; then
  apt-get install -s -q "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install $deb"; }
  grep -q "^Inst gridfleet" "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install gridfleet"; }
fi
dpkg-deb -x "$deb" "$work/root"
check_desktop_files "$work/root/usr" package
check_installed "$work/root/usr" package
echo "desktop_package: $(basename "$deb") installs and runs from a fresh folder"
