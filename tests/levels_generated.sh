#!/usr/bin/env bash
# The packaged level files are exactly what the level generator writes.
# Arguments: the gridfleet program, the build folder.
set -euo pipefail
build_dir="$2"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$build_dir/gridfleet-levelgen" --write "$out" >/dev/null
diff -r "$out" "$source_dir/assets/levels"
echo "levels: the 120 files match the generator"
