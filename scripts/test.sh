#!/usr/bin/env bash
# Sets up (packages, build) and runs the whole test suite.
#   scripts/test.sh             the normal build
#   scripts/test.sh sanitize    the suite under ASan + UBSan
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}
"$root/scripts/setup.sh" "$preset"
cd "$root"
jobs=$(nproc)
[ "$jobs" -gt 16 ] && jobs=16
ctest --preset "$preset" -j "$jobs"
