#!/usr/bin/env bash
# Checks what installing put below a prefix: the program (it answers
# --version and --help), the help file, the desktop entries (valid, running
# /s and /c), the icons (the art's own pixels at 32 x 32, whole blocks of
# them at 64 and 128), the manual page (formats without a warning, has its
# sections) and XScreenSaver's description (well-formed, with the sound
# switch).
#   packaging/check_installed.sh <prefix> [--man-page <file>]
# --man-page reads the manual page from elsewhere (a package's own copy,
# where dpkg was told to leave manuals out). Says the first fault and exits
# 1; says nothing and exits 0 when all is in place.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${1:?usage: check_installed.sh <prefix> [--man-page <file>]}
man_page=$prefix/share/man/man1/korvane.1.gz
if [ "${2:-}" = --man-page ]; then man_page=${3:?--man-page needs a file}; fi

fail() {
  echo "check_installed: $*" >&2
  exit 1
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for f in bin/korvane share/korvane/control.hlp share/xscreensaver/config/korvane.xml; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/korvane" ] || fail "bin/korvane cannot be run"
# The program's own answers need no display: they show that it starts, its
# libraries found, as installed.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/korvane" --version) || fail "korvane --version fails"
[[ $version =~ ^korvane\ [0-9]+\.[0-9]+ ]] || fail "korvane --version says '$version'"
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/korvane" --help) || fail "korvane --help fails"
[[ $usage == "usage: korvane "* ]] || fail "korvane --help gives no usage"

applications=$prefix/share/applications
for entry in korvane korvane-settings; do
  desktop-file-validate "$applications/$entry.desktop" >"$scratch/validate" 2>&1 ||
    { cat "$scratch/validate" >&2; fail "$entry.desktop does not validate"; }
done
grep -qx 'Exec=korvane /s' "$applications/korvane.desktop" || fail "the saver's entry does not run korvane /s"
grep -qx 'Exec=korvane /c' "$applications/korvane-settings.desktop" || fail "the settings' entry does not run korvane /c"
# Named after the module: its description's text after "SCRNSAVE :".
title=$(sed -n "s/^DESCRIPTION *'SCRNSAVE *:\(.*\)'.*/\1/p" "$source_dir/resources/korvane.def")
[ -n "$title" ] || fail "resources/korvane.def has no description to name the entries by"
grep -qx "Name=$title" "$applications/korvane.desktop" || fail "the saver's entry is not named $title"
grep -qx "Name=$title Settings" "$applications/korvane-settings.desktop" || fail "the settings' entry is not named $title Settings"

icons=$prefix/share/icons/hicolor
for size in 32 64 128; do
  icon=$icons/${size}x${size}/apps/korvane.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || fail "the ${size}x${size} icon is no PNG of that size"
done
# The 32 x 32 icon is the art: the generator's preview (the same icon, each
# pixel an 8 x 8 block) sampled back down. Alpha aside: the art is opaque.
convert "$source_dir/docs/images/icon.png" -sample 32x32 -alpha off "$scratch/art.png"
convert "$icons/32x32/apps/korvane.png" -alpha off "$scratch/icon32.png"
[ "$(compare -metric AE "$scratch/art.png" "$scratch/icon32.png" null: 2>&1)" = 0 ] ||
  fail "the 32x32 icon is not the module's icon"
for size in 64 128; do
  convert "$icons/32x32/apps/korvane.png" -sample ${size}x${size} "$scratch/sampled.png"
  [ "$(compare -metric AE "$scratch/sampled.png" "$icons/${size}x${size}/apps/korvane.png" null: 2>&1)" = 0 ] ||
    fail "the ${size}x${size} icon is not the 32x32 one scaled by whole pixels"
done

[ -f "$man_page" ] || fail "no manual page korvane.1.gz"
zcat "$man_page" | groff -ww -z -man 2>"$scratch/groff" || fail "groff cannot format the manual page"
[ ! -s "$scratch/groff" ] || { cat "$scratch/groff" >&2; fail "groff warns about the manual page"; }
MANWIDTH=80 man -l "$man_page" >"$scratch/man" 2>/dev/null || fail "man cannot show the manual page"
for heading in NAME SYNOPSIS DESCRIPTION MODES "COMMAND LINE" OPTIONS ENVIRONMENT FILES "EXIT STATUS" SECURITY; do
  grep -q "^$heading" "$scratch/man" || fail "the manual page has no $heading"
done

xml=$prefix/share/xscreensaver/config/korvane.xml
xmllint --noout "$xml" 2>"$scratch/xml" || { cat "$scratch/xml" >&2; fail "korvane.xml is not well-formed"; }
grep -q '<screensaver name="korvane"' "$xml" || fail "korvane.xml does not describe korvane"
grep -q 'arg-unset="-no-sound"' "$xml" || fail "korvane.xml has no sound switch that adds -no-sound"
