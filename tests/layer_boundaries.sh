#!/usr/bin/env bash
# Includes that cross a layer the wrong way fail this test:
# - no include climbs folders ("../x.h"): every include names its layer from the root;
# - the engine knows nothing of the game, the program, the tools or the tests, and each
#   engine module includes only the modules below it (the graph in CMakeLists.txt, where
#   each is its own library);
# - each subsystem of game/ includes only itself and those before it (rules, persistence,
#   battle, editor, frontend, flow), and nothing of the program, the tools or the tests;
# - SDL stays in the engine modules that wrap it (platform, render, audio's mixer, host);
#   tests and tools may use it to check pictures and sounds.
# Usage: layer_boundaries.sh [--root DIR] (default: this repository; ctest's arguments
# are ignored).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=$(cd "${2:?--root needs a folder}" && pwd); shift ;;
  esac
  shift
done
cd "$root"
status=0
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
# forbid FOLDER PATTERN WHY [EXCLUDE]: no source under FOLDER (but those named EXCLUDE)
# includes a header matching PATTERN.
forbid() {
  local found
  [ -d "$1" ] || return 0
  found=$(grep -rnE --include='*.cpp' --include='*.h' --exclude="${4:-/}" "$include($2)" "$1" ||
    true)
  if [ -n "$found" ]; then
    echo "$3:"
    echo "$found"
    status=1
  fi
}
sources=(app engine game tools tests bench fuzz)
for folder in "${sources[@]}"; do
  forbid "$folder" '[^>"]*\.\./' "$folder/ has a relative include (name the header from the root)"
done

forbid engine 'game/|app/|tools/|tests/' "engine/ includes the game, the program, the tools or the tests"
# Each module, and the modules it may include besides its own.
declare -A below=(
  [core]=""
  [physics]="core"
  [platform]="core"
  [render]="core platform"
  [audio]="core platform"
  [ui]="core platform render audio"
  [ads]="core platform render audio ui"
  [host]="core physics platform render audio ui ads"
)
for module in engine/*/; do
  [ -d "$module" ] || continue
  module=$(basename "$module")
  if [ -z "${below[$module]+set}" ]; then
    echo "engine/$module is no module this test knows: add it to the graph here and in CMakeLists.txt"
    status=1
    continue
  fi
  others=()
  for m in "${!below[@]}"; do
    [ "$m" = "$module" ] && continue
    case " ${below[$module]} " in *" $m "*) ;; *) others+=("$m") ;; esac
  done
  if [ "${#others[@]}" -gt 0 ]; then
    pattern=$(IFS='|'; echo "engine/(${others[*]})/")
    forbid "engine/$module" "$pattern" "engine/$module includes a module above it or beside it"
  fi
done

# The game's subsystems, lowest first.
subsystems=(rules persistence battle editor frontend flow)
for folder in game/*/; do
  [ -d "$folder" ] || continue
  name=$(basename "$folder")
  case " ${subsystems[*]} " in
    *" $name "*) ;;
    *)
      echo "game/$name is no subsystem this test knows: add it to the order here and in CMakeLists.txt"
      status=1
      ;;
  esac
done
for i in "${!subsystems[@]}"; do
  above=("${subsystems[@]:$((i + 1))}")
  [ "${#above[@]}" -gt 0 ] || continue
  pattern=$(IFS='|'; echo "game/(${above[*]})/")
  forbid "game/${subsystems[$i]}" "$pattern" "game/${subsystems[$i]} includes a subsystem above it"
done
forbid game 'app/|tools/|tests/' "game/ includes the program, the tools or the tests"

why="includes SDL (it belongs behind engine/platform, engine/render, the mixer and engine/host)"
for module in core physics ui ads; do
  forbid "engine/$module" 'SDL' "engine/$module $why"
done
forbid engine/audio 'SDL' "engine/audio outside its mixer $why" 'mixer_audio.*'
for folder in app game bench fuzz; do
  forbid "$folder" 'SDL' "$folder/ $why"
done

[ "$status" = 0 ] && echo "layers: no include crosses a boundary the wrong way"
exit "$status"
