#!/usr/bin/env bash
# The layer test can fail: each wrong include below, planted in a copy of this tree, makes
# tests/layer_boundaries.sh fail with its message and name the planted file, and the copy
# without a plant passes.
# Usage: layer_violations.sh (ctest's arguments are ignored)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
checker="$root/tests/layer_boundaries.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir "$tree"
(cd "$root" && find app engine game tools tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  tar --null -cf - -T -) | tar -xf - -C "$tree"

bash "$checker" --root "$tree" >"$work/out" 2>&1 || {
  cat "$work/out"
  echo "the copy of the tree fails without a plant"
  exit 1
}

failures=0
# plant FILE LINE MESSAGE [WHERE]: with LINE in FILE (a new file), the checker fails saying
# MESSAGE and WHERE (by default the planted line's place, FILE:1:).
plant() {
  local file=$1 line=$2 message=$3 where=${4:-$1:1:} status=0
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$line" >"$tree/$file"
  bash "$checker" --root "$tree" >"$work/out" 2>&1 || status=$?
  rm -f "$tree/$file"
  find "$tree" -type d -empty -delete
  if [ "$status" = 0 ] || ! grep -qF "$message" "$work/out" || ! grep -qF "$where" "$work/out"; then
    echo "FAIL: '$line' in $file: status $status, wanted \"$message\"; the checker said:"
    sed 's/^/  /' "$work/out"
    failures=$((failures + 1))
  fi
}

plant engine/core/planted.h '#include "../ui/button.h"' "engine/ has a relative include"
plant game/battle/planted.cpp '#include "../rules/grid.h"' "game/ has a relative include"
plant tests/game/planted.cpp '#include "../support/error_lines.h"' "tests/ has a relative include"
plant engine/core/planted.h '#include "engine/ui/button.h"' \
  "engine/core includes a module above it or beside it"
plant engine/ui/planted.h '#include "game/rules/grid.h"' "engine/ includes the game"
plant engine/host/planted.cpp '#include "app/game_options.h"' "engine/ includes the game, the program"
plant game/rules/planted.h '#include "game/battle/fire_hit.h"' "game/rules includes a subsystem above it"
plant game/persistence/planted.cpp '#include "game/editor/drag_drop.h"' \
  "game/persistence includes a subsystem above it"
plant game/battle/planted.cpp '#include <game/frontend/global_main.h>' \
  "game/battle includes a subsystem above it"
plant game/editor/planted.cpp '#  include "game/flow/game_scenes.h"' \
  "game/editor includes a subsystem above it"
plant game/frontend/planted.cpp '#include "game/flow/art_sheet.h"' \
  "game/frontend includes a subsystem above it"
plant game/misc/planted.h '#include "game/rules/grid.h"' "game/misc is no subsystem this test knows" \
  "add it to the order"
plant game/frontend/planted.cpp '#include "app/game_options.h"' "game/ includes the program"
plant game/flow/planted.cpp '#include "tools/sim/fight_sim.h"' "game/ includes the program, the tools"
plant engine/core/planted.h '#include <SDL.h>' "engine/core includes SDL"
plant engine/ui/planted.cpp '#include <SDL2/SDL_ttf.h>' "engine/ui includes SDL"
plant engine/audio/planted.cpp '#include <SDL_mixer.h>' "engine/audio outside its mixer includes SDL"
plant game/rules/planted.h '#include <SDL2/SDL.h>' "game/ includes SDL"
plant app/planted.cpp '#include "SDL.h"' "app/ includes SDL"

[ "$failures" = 0 ] || exit 1
echo "layers: every planted violation fails the layer test"
