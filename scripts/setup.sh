#!/usr/bin/env bash
# Installs what is missing on Debian 12, then configures and builds. Used by
# run.sh, test.sh and the other scripts; usable on its own.
#   scripts/setup.sh [--run] [preset [target]]   (default: "default", everything)
# With --run only what building and running the saver need is installed
# (run.sh); without it the tests' packages too.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
only_run=false
if [ "${1:-}" = --run ]; then
  only_run=true
  shift
fi
preset=${1:-default}
target=${2:-all}

# Building and running the saver.
run_packages=(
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
)

# The tests, the benchmarks and the fuzzers, beside the above.
test_packages=(
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing
  clang libclang-rt-14-dev
  # the package (cpack's dependency list) and the checks of what it installs
  dpkg-dev desktop-file-utils groff-base man-db libxml2-utils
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

packages=("${run_packages[@]}")
$only_run || packages+=("${test_packages[@]}")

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
# Configured every time (it takes a moment): a build first made without
# GoogleTest gets its suite once the tests' packages are in.
cmake --preset "$preset" >&2
cmake --build "build/$preset" --target "$target" >&2
