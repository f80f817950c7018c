#!/usr/bin/env bash
# Sets up (the packages building and running need, the build) and runs the
# saver with the arguments given:
#   scripts/run.sh /s      the saver
#   scripts/run.sh /c      configure mode
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" --run default korvane
exec "$root/build/default/korvane" "$@"
