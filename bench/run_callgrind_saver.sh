#!/bin/bash
# Instructions of the running saver per animation step and per three-step
# cycle, counted by callgrind on a private X server (Xvfb) at each size:
# the saver runs under valgrind, its counts are zeroed once it has run
# WARM s and dumped STEADY s later, and the instructions in between are
# divided by the steps it took in them (the calls of the step itself).
# Instruction counts do not change with the machine's load.
#
#   bench/run_callgrind_saver.sh [BUILD_DIR]     (default: build/default)
#   SIZES="640x480 1920x1080 3840x2160 7680x4320"   WARM=8 STEADY=10
set -u
build=${1:-build/default}
sizes=${SIZES:-640x480 1920x1080 3840x2160 7680x4320}
warm=${WARM:-8}
steady=${STEADY:-10}
korvane=$build/korvane
step_function=RunFlashStep
for f in "$korvane" valgrind callgrind_control Xvfb; do
  command -v "$f" >/dev/null || { echo "missing: $f" >&2; exit 2; }
done

. "$(dirname "$0")/private_x.sh"

# Calls of the functions whose names match PATTERN in a callgrind file, and
# its total: "calls total".
calls_and_total() {
  awk -v pat="$2" '
    /^c?fn=\(/ { s = $0; sub(/^c?fn=\(/, "", s); id = s; sub(/\).*/, "", id)
                 rest = s; sub(/^[0-9]+\) ?/, "", rest); if (rest != "") name[id] = rest
                 if ($0 ~ /^cfn=/) cur = id; next }
    /^calls=/ { split(substr($0, 7), a, " "); if (name[cur] ~ pat) n += a[1]; next }
    /^totals:/ { t = $2 }
    END { print n + 0, t + 0 }' "$1"
}

echo "| size | instructions per step | per three-step cycle | steps counted |"
echo "|---|---|---|---|"
for size in $sizes; do
  start_x "$size"
  out=$tmp/callgrind-$size
  valgrind --tool=callgrind --callgrind-out-file="$out" "$korvane" /s >/dev/null 2>"$out.log" &
  vpid=$!
  sleep "$warm"
  callgrind_control -z "$vpid" >/dev/null 2>&1
  sleep "$steady"
  callgrind_control -d "$vpid" >/dev/null 2>&1
  sleep 0.5
  kill -TERM "$vpid" 2>/dev/null
  wait "$vpid"
  stop_x
  dump=$(ls "$out".* 2>/dev/null | grep -v '\.log$' | head -1)
  [ -n "$dump" ] || { echo "| ${size/x/ × } | no dump | | |"; continue; }
  read -r steps total <<<"$(calls_and_total "$dump" "$step_function")"
  awk -v z="${size/x/ × }" -v n="$steps" -v t="$total" 'BEGIN { if (n > 0)
    printf "| %s | %.0f k | %.2f M | %d |\n", z, t / n / 1e3, 3 * t / n / 1e6, n }'
done
