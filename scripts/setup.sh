#!/usr/bin/env bash
# Installs what the build needs on Debian 12 when it is missing, then
# configures and builds. Used by run.sh and test.sh; usable on its own.
#   scripts/setup.sh [preset [target]]   (default: "default", everything)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}
target=${2:-all}

packages=(
  # build
  g++ cmake ninja-build pkg-config
  binutils-mingw-w64-x86-64
  # libraries
  libsdl2-dev libpng-dev libxtst-dev
  # asking a Wayland display for its seat before SDL's video starts there
  libwayland-dev
  # the saver's hold on the X display: grabs, layout changes (RandR)
  libx11-dev libxext-dev libxrandr-dev libx11-xcb-dev libxcb1-dev
  # korvane --watch: the X server's own screen saver (MIT-SCREEN-SAVER)
  libxss-dev
  # text
  libfreetype-dev libfontconfig-dev xfonts-100dpi
  xfonts-75dpi   # the 12-pixel bold Helvetica the system font is drawn in
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing
  clang libclang-rt-14-dev
  # the real display under test
  xvfb xauth x11-xkb-utils xdotool x11-utils x11-xserver-utils imagemagick
  # a window manager and its tools, for the dialogs it lists and closes
  openbox wmctrl
  # a Wayland compositor with no X display (headless, and nested in Xvfb),
  # and the software EGL driver SDL draws with there
  weston libegl-mesa0 libgl1-mesa-dri
  # the desktop's idle timers and a saver daemon, run against the saver
  xautolock xscreensaver
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

cd "$root"
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" >&2
fi
cmake --build "build/$preset" --target "$target" >&2
