#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each one
# for a while from its seed corpus and its regression cases. Any crash,
# sanitizer finding or broken invariant fails the run; the input that did it
# is kept in build/fuzz/findings/.
#   scripts/fuzz.sh [seconds per target]   (default 12: about a minute in all)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-12}
"$root/scripts/setup.sh" fuzz fuzzers
cd "$root"
findings=build/fuzz/findings
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in profile_reader profile_writer resource_file dib wave; do
  mkdir -p "$scratch/$target"
  inputs=("$scratch/$target" "fuzz/corpus/$target")
  [ -d "fuzz/regressions/$target" ] && inputs+=("fuzz/regressions/$target")
  echo "fuzz: $target for ${seconds}s" >&2
  # New inputs go to the scratch folder only; the committed ones are read.
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "${inputs[@]}" 2>"$scratch/$target.log" ||
    { tail -40 "$scratch/$target.log" >&2; echo "fuzz: $target found a fault (input in $findings)" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units' "$scratch/$target.log" | sed "s/^/fuzz: $target /" >&2
done
