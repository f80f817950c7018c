#!/usr/bin/env bash
# Sets up (packages, build) and runs the whole test suite.
#   scripts/test.sh             the normal build
#   scripts/test.sh sanitize    the suite under ASan + UBSan
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}
"$root/scripts/setup.sh" "$preset"
cd "$root"
if [ "$preset" = sanitize ]; then
  # Programs the tests start (the real binary in the end-to-end tests)
  # inherit these, so their findings fail the tests too.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
jobs=$(nproc)
[ "$jobs" -gt 16 ] && jobs=16
ctest --preset "$preset" -j "$jobs"
