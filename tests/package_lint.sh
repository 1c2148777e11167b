#!/usr/bin/env bash
# The Debian package as its platform's checkers see it: `cpack -G DEB` checked by lintian,
# and its AppStream metainfo by appstreamcli (alone, and with the desktop entry it
# launches). Any error or warning of either fails. Then what the checkers cannot know: the
# changelog, the metainfo's newest release and the package agree on the version and date,
# the program is where the metainfo says, and the manual page lists every option of
# `gridfleet --help`.
# Usage: package_lint.sh GRIDFLEET_BINARY BUILD_DIR
set -euo pipefail
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package_lint: $*" >&2; exit 1; }

for tool in lintian appstreamcli dpkg-parsechangelog man; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

(cd "$build" && cpack -G DEB -B "$work/pkg") >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/pkg/gridfleet_*_*.deb)

# lintian: its errors and warnings are printed, and fail.
rc=0
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || rc=$?
grep -v "^running with root privileges is not recommended!$" "$work/lintian.log" || true
if [ "$rc" -ne 0 ] || grep -q "^[EW]: " "$work/lintian.log"; then
  fail "lintian finds errors or warnings in $(basename "$deb")"
fi

dpkg-deb -x "$deb" "$work/root"
metainfo=$(ls "$work"/root/usr/share/metainfo/*.metainfo.xml)
# --strict: anything short of a pedantic hint fails.
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate: $metainfo"
appstreamcli validate-tree --no-net --strict "$work/root" ||
  fail "appstreamcli validate-tree: the metainfo and the desktop entry do not agree"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the metainfo file is not named $id.metainfo.xml"

# The metainfo's program is the package's, in the games folder that Debian puts on every
# user's PATH (/etc/login.defs).
binary=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
[ -x "$work/root/usr/games/$binary" ] || fail "the package has no /usr/games/$binary"
if [ -f /etc/login.defs ]; then
  grep -Eq "^ENV_PATH[[:space:]]+PATH=(.*:)?/usr/games(:|$)" /etc/login.defs ||
    fail "/usr/games is not on the users' PATH of this system"
fi

# One version and date: the package, the changelog's newest entry, the newest release.
version=$(dpkg-deb -f "$deb" Version)
zcat "$work/root/usr/share/doc/gridfleet/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)
release=$(grep -m1 -o '<release version="[^"]*" date="[^"]*"' "$metainfo")
[ "$changelog_version" = "$version" ] ||
  fail "the changelog's newest entry is $changelog_version, the package $version"
[ "$release" = "<release version=\"$version\" date=\"$changelog_date\"" ] ||
  fail "the metainfo's newest release ($release) is not $version of $changelog_date"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$maintainer" ] ||
  fail "the changelog is not signed by the package's maintainer, $maintainer"

# The manual page describes every option that the installed program's --help lists.
"$work/root/usr/games/gridfleet" --help >"$work/help.txt" || fail "gridfleet --help failed"
LC_ALL=C MANWIDTH=200 man -l "$work/root/usr/share/man/man6/gridfleet.6.gz" \
  >"$work/man.txt" 2>"$work/man.err" || { cat "$work/man.err"; fail "man cannot show the manual page"; }
if [ -s "$work/man.err" ]; then cat "$work/man.err"; fail "man warns about the manual page"; fi
options=$(grep -Eo '^  --?[a-z][-a-z0-9]*( [A-Z]+)?' "$work/help.txt" | sed 's/^  //')
[ -n "$options" ] || fail "gridfleet --help lists no options"
while IFS= read -r option; do
  meaning=$(grep -E "^  $option  " "$work/help.txt" | sed -E 's/^  [^ ]+( [A-Z]+)? +//')
  grep -Eq "^ {7}$option( |$)" "$work/man.txt" || fail "the manual page lacks $option"
  grep -Fq -- "$meaning" "$work/man.txt" || fail "the manual page lacks what $option does: $meaning"
done <<<"$options"
echo "package_lint: $(basename "$deb"): lintian and appstreamcli find nothing to fix;" \
  "$(wc -l <<<"$options") options in the manual page"
