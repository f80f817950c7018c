#!/usr/bin/env bash
# Makes the Debian package, installs it on this machine, checks what it put
# in place (packaging/check_installed.sh: the desktop entries, manual page,
# icons and XScreenSaver's description) and runs the installed saver on a
# private X server until a key ends it, removes the package, and checks
# that nothing of it is left.
#   scripts/package_check.sh --on-this-machine
# It installs and removes a system package, so it does nothing without that
# word: CI, a fresh machine of its own, says it; anywhere else say it only
# on a machine you are willing to change. It refuses to run where a package
# named korvane is already installed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ "${1:-}" != --on-this-machine ]; then
  echo "package_check: installs and removes the korvane package on this machine;" >&2
  echo "package_check: run it as 'scripts/package_check.sh --on-this-machine' to agree" >&2
  exit 2
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if dpkg-query -W -f='${Status}' korvane 2>/dev/null | grep -q "ok installed"; then
  echo "package_check: a korvane package is installed already; not touching it" >&2
  exit 2
fi

fail() {
  echo "package_check: FAILED: $*" >&2
  exit 1
}
step() { echo "package_check: $*" >&2; }

"$root/scripts/setup.sh" default all

work=$(mktemp -d)
xvfb_pid=""
saver_pid=""
installed=false
cleanup() {
  [ -n "$saver_pid" ] && kill "$saver_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if $installed; then $sudo dpkg -r korvane >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

step "making the package"
cpack --config "$root/build/default/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/deb/korvane_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
step "Depends: $depends"
for library in libsdl2-2.0-0 libx11-6 libfreetype6 libfontconfig1; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library"
done

# Every path the package holds, and which of them this machine had before:
# after the removal, none of the others may be left.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^/*$' >"$work/paths"
: >"$work/new_paths"
while read -r path; do
  [ -e "$path" ] || echo "$path" >>"$work/new_paths"
done <"$work/paths"

step "installing $(basename "$deb")"
$sudo dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
installed=true

step "checking the installed files"
# The manual page may be left out where dpkg is told to skip manuals
# (path-exclude); then the package's own copy is read.
man_page=()
if [ ! -f /usr/share/man/man1/korvane.1.gz ]; then
  step "dpkg left the manual page out here; checking the package's copy"
  dpkg-deb -x "$deb" "$work/unpacked"
  man_page=(--man-page "$work/unpacked/usr/share/man/man1/korvane.1.gz")
fi
"$root/packaging/check_installed.sh" /usr "${man_page[@]}" || fail "the installed files"

step "running the installed saver on a private X server"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy \
  /usr/bin/korvane /s >"$work/saver.out" 2>"$work/saver.err" &
saver_pid=$!

# The animation: the screen covered black (Xvfb's own root is a stipple,
# half white) but for the bolt's yellow, white and grey.
shot=$work/saver.png
flashed=false
for _ in $(seq 100); do
  kill -0 "$saver_pid" 2>/dev/null || break
  import -window root "$shot" 2>/dev/null || true
  if [ -f "$shot" ]; then
    convert "$shot" -format %c histogram:info:- >"$work/colours" 2>/dev/null || true
    black=$(awk '/#000000 / { n += $1 } END { print n + 0 }' "$work/colours")
    bolt=$(awk '/#FFFF00 |#FFFFFF |#C0C0C0 / { n += $1 } END { print n + 0 }' "$work/colours")
    if [ "$black" -gt $((800 * 600 * 9 / 10)) ] && [ "$bolt" -gt 0 ]; then
      flashed=true
      break
    fi
  fi
  sleep 0.1
done
$flashed || { cat "$work/saver.err" >&2; fail "the installed saver showed no animation"; }
if [ -n "${KORVANE_PACKAGE_SHOT:-}" ]; then cp "$shot" "$KORVANE_PACKAGE_SHOT"; fi

xdotool key space
status=""
for _ in $(seq 100); do
  if ! kill -0 "$saver_pid" 2>/dev/null; then
    status=0
    wait "$saver_pid" || status=$?
    break
  fi
  sleep 0.1
done
saver_pid_was=$saver_pid
saver_pid=""
[ -n "$status" ] || { kill "$saver_pid_was" 2>/dev/null; fail "a key did not end the installed saver"; }
[ "$status" = 0 ] || { cat "$work/saver.err" >&2; fail "the installed saver ended with status $status"; }
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""

step "removing the package"
$sudo dpkg -r korvane >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r"; }
installed=false
dpkg-query -W -f='${Status}' korvane 2>/dev/null | grep -q "ok installed" && fail "korvane is still installed"
left=()
while read -r path; do
  [ -e "$path" ] && left+=("$path")
done <"$work/new_paths"
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"

step "passed: $(wc -l <"$work/paths") paths installed, run, removed"
