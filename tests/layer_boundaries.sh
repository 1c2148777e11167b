#!/usr/bin/env bash
# Includes that cross a layer the wrong way fail this test: the engine knows nothing of the
# game or the program, and SDL stays behind the engine (neither app/ nor game/ include it).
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
forbid app 'SDL' "app/ includes SDL (it belongs behind engine/platform and engine/render)"
forbid game 'SDL' "game/ includes SDL (it belongs behind engine/platform and engine/render)"
[ "$status" = 0 ] && echo "layers: no include crosses a boundary the wrong way"
exit "$status"
