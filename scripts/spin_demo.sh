#!/usr/bin/env bash
# Sets up (packages, build) and runs the spin-arrow demo: a dialog whose
# number the arrows step between 0 and 100.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" --run default korvane-spin-demo
exec "$root/build/default/demo/spin_demo/korvane-spin-demo" "$@"
