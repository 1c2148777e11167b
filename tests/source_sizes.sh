#!/usr/bin/env bash
# The game's sources stay small enough to read: every .cpp and .h under game/ is under 400
# lines and no function in them is longer than 80 lines, its signature included. Functions
# are found as clang-format lays them out: a definition at the left margin runs to the next
# "}" there, one inside a class body (two blanks in) to the next "  }".
# Usage: source_sizes.sh [--root DIR] (default: this repository; ctest's arguments are
# ignored). Each rule is first seen to fail on a file planted to break it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=$(cd "${2:?--root needs a folder}" && pwd); shift ;;
  esac
  shift
done

max_file_lines=399
max_function_lines=80
# Prints "FILE:LINE: N lines" for every function longer than the limit.
long_functions() {
  awk -v max="$max_function_lines" '
    # A line ending in "{" opens a function when its statement, which may start some lines
    # above, is neither a declaration of its own kind, nor an initializer, nor a lambda.
    function opens_function(first, line) {
      if (line !~ /\{$/) return 0
      if (first ~ /^ *(namespace|class|struct|enum|union|extern|if|for|while|switch|else|do|try|catch)( |\(|$)/) return 0
      if (line ~ /(=|return) *\{$/) return 0
      if (line ~ /\] *(\([^)]*\))? *(mutable)? *(->[^{]*)? *\{$/) return 0
      return line ~ /\)/ || first ~ /\(/
    }
    # The first line of the statement: back to a blank, a comment, a directive, an access
    # label or the end of the statement before.
    function statement_start(at,    k) {
      k = at
      while (k > 1 && prev[k - 1] !~ /^ *$/ && prev[k - 1] !~ /[;{}] *$/ &&
             prev[k - 1] !~ /^ *(\/\/|#)/ && prev[k - 1] !~ /^ *(public|private|protected):/)
        k--
      return k
    }
    FNR == 1 { open_at = 0; in_class = 0 }
    {
      prev[FNR] = $0
      if (open_at) {
        if ($0 ~ ("^" indent "}")) {
          n = FNR - open_at + 1
          if (n > max) printf "%s:%d: %d lines\n", FILENAME, open_at, n
          open_at = 0
        }
        next
      }
      if (in_class && $0 ~ /^};/) in_class = 0
      if ($0 !~ /\{$/) next
      start = statement_start(FNR)
      first = prev[start]
      if (first ~ /^(template.*)?(class|struct) / && $0 !~ /\}/ && first !~ /^enum/) {
        in_class = 1
        next
      }
      if (!opens_function(first, $0)) next
      if (!in_class && first ~ /^[^ #\/}]/) {
        open_at = start
        indent = ""
      } else if (in_class && first ~ /^  [^ \/]/) {
        open_at = start
        indent = "  "
      }
    }' "$@"
}

# Checks the tree under $1; prints what is too long and returns 1 if anything is.
check_tree() (
  local tree=$1 status=0 file lines found functions
  cd "$tree"
  [ -d game ] || { echo "no game/ under $tree"; return 1; }
  while IFS= read -r file; do
    lines=$(wc -l <"$file")
    found=""
    [ "$lines" -gt "$max_file_lines" ] && found="$file: $lines lines (at most $max_file_lines)"
    functions=$(long_functions "$file")
    [ -n "$functions" ] && found+=${found:+$'\n'}$functions
    if [ -n "$found" ]; then
      echo "$found"
      status=1
    fi
  done < <(find game -name '*.cpp' -o -name '*.h' | sort)
  return $status
)

# Each rule fails on a file planted to break it, and passes on one just inside it.
self_check() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  plant() { # plant NAME BODY_LINES FILE_LINES
    mkdir -p "$work/$1/game/battle"
    {
      echo "int f(int a,"
      echo "      int b) {"
      for ((i = 0; i < $2 - 3; i++)); do echo "  a += b;"; done
      echo "}"
      for ((i = $2; i < $3; i++)); do echo "// filler"; done
    } >"$work/$1/game/battle/planted.cpp"
  }
  plant fits 80 399
  plant long_function 81 100
  plant long_file 10 400
  check_tree "$work/fits" >/dev/null || { echo "self-check: a file inside the limits fails"; exit 1; }
  for bad in long_function long_file; do
    if check_tree "$work/$bad" >/dev/null; then
      echo "self-check: the planted $bad passes"
      exit 1
    fi
  done
}

self_check
check_tree "$root" || exit 1
echo "every game source under $((max_file_lines + 1)) lines, no function over $max_function_lines"
