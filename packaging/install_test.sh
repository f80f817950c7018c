#!/usr/bin/env bash
# `cmake --install` of a build into a fresh prefix, checked by
# check_installed.sh; then the check shown to catch what it is for, each
# fault made in a copy of that prefix.
#   packaging/install_test.sh <build folder>
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: install_test.sh <build folder>}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; exit 1; }
"$here/check_installed.sh" "$scratch/prefix"

# fault | what the check must say about it
faults=(
  "icon64_smooth|the 64x64 icon is not the 32x32 one scaled by whole pixels"
  "icon32_flipped|the 32x32 icon is not the module's icon"
  "entry_unknown_key|korvane.desktop does not validate"
  "settings_runs_saver|the settings' entry does not run korvane /c"
  "man_warning|groff warns about the manual page"
  "man_no_exit_status|the manual page has no EXIT STATUS"
  "xml_no_sound_switch|korvane.xml has no sound switch"
  "no_help_file|share/korvane/control.hlp is not installed"
)
status=0
for case in "${faults[@]}"; do
  fault=${case%%|*}
  expected=${case#*|}
  copy=$scratch/$fault
  cp -a "$scratch/prefix" "$copy"
  icons=$copy/share/icons/hicolor
  apps=$copy/share/applications
  man=$copy/share/man/man1/korvane.1.gz
  case $fault in
    icon64_smooth) convert "$icons/32x32/apps/korvane.png" -resize 64x64 "$icons/64x64/apps/korvane.png" ;;
    icon32_flipped) convert "$icons/32x32/apps/korvane.png" -flip "$icons/32x32/apps/korvane.png" ;;
    entry_unknown_key) echo "Colour=yellow" >>"$apps/korvane.desktop" ;;
    settings_runs_saver) sed -i 's|^Exec=korvane /c$|Exec=korvane /s|' "$apps/korvane-settings.desktop" ;;
    man_warning) zcat "$man" | sed 's/^\.SH FILES$/.SH FILES\n.XX unknown macro/' | gzip -n >"$man.new" && mv "$man.new" "$man" ;;
    man_no_exit_status) zcat "$man" | sed 's/^\.SH EXIT STATUS$/.SH STATUSES/' | gzip -n >"$man.new" && mv "$man.new" "$man" ;;
    xml_no_sound_switch) sed -i '/<boolean/d' "$copy/share/xscreensaver/config/korvane.xml" ;;
    no_help_file) rm "$copy/share/korvane/control.hlp" ;;
  esac
  if "$here/check_installed.sh" "$copy" 2>"$scratch/said"; then
    echo "install_test: $fault: the check passed" >&2
    status=1
  elif ! grep -qF "$expected" "$scratch/said"; then
    echo "install_test: $fault: the check said '$(cat "$scratch/said")', not '$expected'" >&2
    status=1
  fi
done
exit $status
