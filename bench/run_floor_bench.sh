#!/bin/bash
# The floor of showing the saver's animation: its recorded damage replayed
# with bare Xlib (bench/tools/present_floor) in each way of sending, beside
# waking alone, `deco -root` and the saver itself, measured the same way.
#
#   bench/run_floor_bench.sh [BUILD_DIR]          (default: build/default)
#   ROUNDS=5                    rounds, each program once per round, alternated
#   SIZES="1920x1080 3840x2160"
#   WARM=2 STEADY=10            seconds skipped, then seconds measured
#   ONLY="patches|deco"         only the runs whose names match (grep -E)
#
# Each run gets a fresh X server (Xvfb -screen 0 WxHx24 -noreset -retro
# -nolisten tcp). The CPU time of the program and of the X server is the
# kernel's per-thread count in nanoseconds (/proc/PID/task/*/schedstat,
# every thread summed), read WARM s after the program starts and again
# STEADY s later; figures are per 10 s, medians of the rounds [range].
# The recording (saver_cycles damage) is made once per size on the headless
# platform: whole cycles of at least 20 s, so a replay loops seamlessly.
set -u
build=${1:-build/default}
rounds=${ROUNDS:-5}
sizes=${SIZES:-1920x1080 3840x2160}
warm=${WARM:-2}
steady=${STEADY:-10}
floor=$build/bench/present_floor
cycles=$build/bench/saver_cycles
korvane=$build/korvane
deco=/usr/libexec/xscreensaver/deco
for f in "$floor" "$cycles" "$korvane" Xvfb; do
  command -v "$f" >/dev/null || { echo "missing: $f" >&2; exit 2; }
done
[ -x "$deco" ] || echo "no $deco (Debian's xscreensaver-data): measured without it" >&2

. "$(dirname "$0")/private_x.sh"

# One run of NAME at SIZE: appends "size program_ns x_ns|name|counts" to $tmp/runs.
measure() {
  local name=$1 size=$2; shift 2
  start_x "$size"
  sleep 0.5
  "$@" >/dev/null 2>"$tmp/err" &
  local pid=$!
  sleep "$warm"
  local p0 x0 p1 x1; p0=$(cpu_ns $pid); x0=$(cpu_ns $xpid)
  sleep "$steady"
  p1=$(cpu_ns $pid); x1=$(cpu_ns $xpid)
  kill -TERM $pid 2>/dev/null
  wait $pid 2>/dev/null
  stop_x
  local counts; counts=$(sed -n 's/^present_floor: .*\(ticks=[0-9]* puts=[0-9]* pixels=[0-9]*\).*/\1/p' "$tmp/err")
  echo "$size $((p1 - p0)) $((x1 - x0))|$name|${counts:-}" >>"$tmp/runs"
}

: >"$tmp/runs"
names=()
for size in $sizes; do
  w=${size%x*} h=${size#*x}
  "$cycles" damage "$w" "$h" 20 "$tmp/rec-$size" >"$tmp/made" || { echo "saver_cycles damage failed" >&2; exit 1; }
  echo "recording at $size: $(cat "$tmp/made")" >&2
  for round in $(seq "$rounds"); do
    echo "round $round of $rounds at $size" >&2
    names=()
    run() { grep -qE -- "${ONLY:-.}" <<<"$1" || return 0; names+=("$1"); measure "$@"; }
    run "wake only (window)" "$size" "$floor" --variant wake "$tmp/rec-$size"
    run "rects: XShmPutImage per rectangle" "$size" "$floor" --variant rects "$tmp/rec-$size"
    run "patches: XShmPutImage per patch, YXBanded clip" "$size" "$floor" --variant patches "$tmp/rec-$size"
    run "patches, on the root" "$size" "$floor" --variant patches --target root "$tmp/rec-$size"
    run "patches, Unsorted clip" "$size" "$floor" --variant patches --clip unsorted "$tmp/rec-$size"
    run "patches, screen-sized segment" "$size" "$floor" --variant patches --staging screen "$tmp/rec-$size"
    run "boxes: XShmPutImage per patch, unclipped" "$size" "$floor" --variant boxes "$tmp/rec-$size"
    run "tick: one XShmPutImage per tick, YXBanded clip" "$size" "$floor" --variant tick "$tmp/rec-$size"
    run "xput: XPutImage per rectangle, no shm" "$size" "$floor" --variant xput "$tmp/rec-$size"
    [ -x "$deco" ] && run "deco -root" "$size" "$deco" -root
    run "korvane /s" "$size" "$korvane" /s
  done
done

# "median lo hi" of the program, X server and sum columns (ms per 10 s) of NAME at SIZE.
stats() {
  awk -F'|' -v n="$1" -v s="$2" -v scale="$(awk -v t="$steady" 'BEGIN { print 10 / t / 1e6 }')" '
    $2 == n { split($1, f, " "); if (f[1] != s) next; k++; p[k] = f[2] * scale; x[k] = f[3] * scale; t[k] = p[k] + x[k] }
    function med(a,   i, j, v) { for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { v = a[i]; a[i] = a[j]; a[j] = v }
      return (k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2) }
    END { if (!k) { print "- - - - -"; exit } mp = med(p); mx = med(x); mt = med(t); printf "%.1f %.1f %.1f %.1f %.1f\n", mp, mx, mt, t[1], t[k] }' "$tmp/runs"
}
counts_of() { awk -F'|' -v n="$1" -v s="$2" '$2 == n && index($1, s " ") == 1 && $3 != "" { c = $3 } END { print c }' "$tmp/runs"; }

for size in $sizes; do
  read -r _ _ deco_sum _ _ <<<"$(stats "deco -root" "$size")"
  echo
  echo "### ${size/x/ × }: CPU ms per 10 s of steady state (after ${warm} s), median of $rounds rounds [range]"
  echo
  echo "| run | program | X server | sum | × deco | sent per tick |"
  echo "|---|---|---|---|---|---|"
  for name in "${names[@]}"; do
    read -r p x t lo hi <<<"$(stats "$name" "$size")"
    c=$(counts_of "$name" "$size")
    sent=$(awk -v c="$c" 'BEGIN { n = split(c, f, /[ =]/); for (i = 1; i < n; i += 2) v[f[i]] = f[i + 1]
      if (v["ticks"] > 0 && v["puts"] > 0) printf "%.1f puts, %.0f px", v["puts"] / v["ticks"], v["pixels"] / v["ticks"]; else print "-" }')
    awk -v n="$name" -v p="$p" -v x="$x" -v t="$t" -v lo="$lo" -v hi="$hi" -v d="${deco_sum:--}" -v sent="$sent" 'BEGIN {
      printf "| %s | %s | %s | %s [%s–%s] | %s | %s |\n", n, p, x, t, lo, hi, (d > 0 ? sprintf("%.2f", t / d) : "-"), sent }'
  done
done
