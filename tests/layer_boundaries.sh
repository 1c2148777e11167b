#!/usr/bin/env bash
# Includes that cross a layer the wrong way fail this test: the engine knows nothing of the
# game or the program, each engine module includes only the modules below it (the graph in
# CMakeLists.txt, where each is its own library), and SDL stays behind the engine (neither
# app/ nor game/ include it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
# forbid FOLDER PATTERN WHY: no source under FOLDER includes a header matching PATTERN.
forbid() {
  local found
  found=$(grep -rnE --include='*.cpp' --include='*.h' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" || true)
  if [ -n "$found" ]; then
    echo "$3:"
    echo "$found"
    status=1
  fi
}
forbid engine 'game/|app/' "engine/ includes the game or the program"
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
forbid app 'SDL' "app/ includes SDL (it belongs behind engine/platform and engine/render)"
forbid game 'SDL' "game/ includes SDL (it belongs behind engine/platform and engine/render)"
[ "$status" = 0 ] && echo "layers: no include crosses a boundary the wrong way"
exit "$status"
