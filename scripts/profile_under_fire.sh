#!/usr/bin/env bash
# control.ini under fire, at full length: 1,000 writers killed with SIGKILL
# at random moments (after each kill the file parses and every key holds its
# old or its new value), then 8 processes writing 1,000 keys each at once
# (none lost). The suite runs short versions of both.
#   scripts/profile_under_fire.sh [rounds [seed]]   (default 1000 1)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" default profile_under_fire
tool="$root/build/default/tests/profile_under_fire"
"$tool" kills "${1:-1000}" "${2:-1}"
"$tool" writers 8 1000
