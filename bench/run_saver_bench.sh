#!/bin/bash
# The saver beside the lightest xscreensaver hack (deco; flame too when asked)
# on private X servers (Xvfb) at 1920 x 1080 and 3840 x 2160.
#
#   bench/run_saver_bench.sh [BUILD_DIR] [SECONDS]     (defaults: build/default 15)
#   ROUNDS=5   how many times each program runs at each size, alternated
#   RUNS=10    how often the latencies are measured
#   SIZES="1920x1080 3840x2160"   PEERS="deco"   (PEERS="deco flame" adds flame)
#
# Each run gets a fresh X server. Over SECONDS: the program's CPU time (user +
# system) and peak RSS (/usr/bin/time -v; SIGTERM ends it, which the saver
# answers with its normal tear-down) and the X server's CPU over the same run
# (/proc/PID/task/*/schedstat, nanoseconds); "steady" is the same sum from 5 s
# to the end, read the same way for both. Pixels sent
# are the saver's own count (WIN16_PRESENT_COUNT), the limit what really
# changes on the screen over the same time (build/default/bench/saver_cycles
# on the headless platform). Figures are medians of the rounds with their
# range. Latencies come from bench/tools/saver_probe at the first size.
# The floor is measured the same way: bench/tools/present_floor replaying the
# saver's own damage (recorded on the headless platform) through a covering
# window made with SDL (as the saver made its own before its own Xlib code
# did), and nothing else: what any run of such a saver costs at the least,
# start and tear-down included.
# Peers come from Debian's xscreensaver-data and xscreensaver-data-extra.
set -u
build=${1:-build/default}
secs=${2:-15}
rounds=${ROUNDS:-5}
runs=${RUNS:-10}
sizes=${SIZES:-1920x1080 3840x2160}
peers=${PEERS:-deco}
steady_from=5
korvane=$build/korvane
probe=$build/bench/saver_probe
cycles=$build/bench/saver_cycles
floor=$build/bench/present_floor
hacks=/usr/libexec/xscreensaver
for f in "$korvane" "$probe" "$cycles" "$floor" /usr/bin/time Xvfb; do
  command -v "$f" >/dev/null || { echo "missing: $f" >&2; exit 2; }
done

. "$(dirname "$0")/private_x.sh"

# CPU seconds a process has used so far.
cpu_of() { awk -v ns="$(cpu_ns "$1")" 'BEGIN { printf "%.4f", ns / 1e9 }'; }

# One run of NAME at SIZE: appends "name size total steady rss pixels" to $tmp/runs.
measure() {
  local name=$1 size=$2; shift 2
  start_x "$size"
  sleep 0.5
  local x0; x0=$(cpu_of "$xpid")
  WIN16_PRESENT_COUNT=1 /usr/bin/time -v -o "$tmp/time" "$@" >/dev/null 2>"$tmp/err" &
  local tpid=$! ppid=
  for _ in $(seq 100); do ppid=$(pgrep -P "$tpid" | head -1); [ -n "$ppid" ] && break; sleep 0.01; done
  sleep "$steady_from"
  local p5 x5; p5=$(cpu_of "$ppid"); x5=$(cpu_of "$xpid")
  sleep $((secs - steady_from))
  local p15 x15; p15=$(cpu_of "$ppid"); x15=$(cpu_of "$xpid")
  kill -TERM "$ppid" 2>/dev/null
  wait "$tpid"
  local x1; x1=$(cpu_of "$xpid")
  stop_x
  local user sys rss pixels setup
  user=$(awk -F': ' '/User time/ {print $2}' "$tmp/time")
  sys=$(awk -F': ' '/System time/ {print $2}' "$tmp/time")
  rss=$(awk -F': ' '/Maximum resident/ {print $2}' "$tmp/time")
  pixels=$(sed -n 's/.*present_count pixels=\([0-9]*\).*/\1/p' "$tmp/err" | tail -1)
  # The floor's reading of its recording is no part of showing it.
  setup=$(sed -n 's/.*setup_cpu_s=\([0-9.]*\).*/\1/p' "$tmp/err" | tail -1)
  echo "$name $size $(awk -v u="$user" -v s="$sys" -v setup="${setup:-0}" -v x0="$x0" -v x1="$x1" -v p5="$p5" -v p15="$p15" -v x5="$x5" -v x15="$x15" \
    'BEGIN { printf "%.3f %.3f %.3f %.3f", u + s - setup, x1 - x0, p15 - p5, x15 - x5 }') $rss ${pixels:--}" >>"$tmp/runs"
}

: >"$tmp/runs"
floor_name="floor: the damage replayed through an SDL window"
for size in $sizes; do
  "$cycles" damage "${size%x*}" "${size#*x}" 20 "$tmp/rec-$size" >/dev/null || { echo "saver_cycles damage failed" >&2; exit 1; }
  for _ in $(seq "$rounds"); do
    measure "korvane /s" "$size" "$korvane" /s
    measure "korvane /s, audio device" "$size" env SDL_AUDIODRIVER=dummy "$korvane" /s
    for peer in $peers; do
      [ -x "$hacks/$peer" ] && measure "$peer -root" "$size" "$hacks/$peer" -root
    done
    measure "$floor_name" "$size" "$floor" --target sdl "$tmp/rec-$size"
  done
done

# median and range of column COL (1-based, after name and size) of NAME at SIZE
stat_of() {
  awk -v n="$1" -v s="$2" -v c="$3" '{ name = $1; for (i = 2; i <= NF - 7; i++) name = name " " $i;
      if (name == n && $(NF - 6) == s) v[++k] = $(NF - 6 + c) }
    END { if (!k) { print "- - -"; exit }
          for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
          printf "%s %s %s\n", (k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2), v[1], v[k] }' "$tmp/runs"
}
# Sum of program and X server columns per run, as median and range.
sum_of() {
  awk -v n="$1" -v s="$2" -v a="$3" -v b="$4" '{ name = $1; for (i = 2; i <= NF - 7; i++) name = name " " $i;
      if (name == n && $(NF - 6) == s) v[++k] = $(NF - 6 + a) + $(NF - 6 + b) }
    END { if (!k) { print "- - -"; exit }
          for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
          printf "%.3f %.3f %.3f\n", (k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2), v[1], v[k] }' "$tmp/runs"
}

names=("korvane /s" "korvane /s, audio device")
for peer in $peers; do [ -x "$hacks/$peer" ] && names+=("$peer -root"); done
names+=("$floor_name")
for size in $sizes; do
  echo
  echo "### ${size/x/ × }, $secs s runs, median of $rounds rounds [range]"
  echo
  echo "| program | CPU s program | CPU s X server | CPU s sum | steady s/10 s (from ${steady_from} s) | peak RSS MB |"
  echo "|---|---|---|---|---|---|"
  for name in "${names[@]}"; do
    read -r pm _ _ <<<"$(stat_of "$name" "$size" 1)"
    read -r xm _ _ <<<"$(stat_of "$name" "$size" 2)"
    read -r sm slo shi <<<"$(sum_of "$name" "$size" 1 2)"
    read -r tm tlo thi <<<"$(sum_of "$name" "$size" 3 4)"
    read -r rm _ _ <<<"$(stat_of "$name" "$size" 5)"
    [ "$name" = "$floor_name" ] && rm=-   # it holds its whole recording
    awk -v n="$name" -v pm="$pm" -v xm="$xm" -v sm="$sm" -v slo="$slo" -v shi="$shi" -v tm="$tm" -v tlo="$tlo" -v thi="$thi" \
      -v rm="$rm" -v span=$((secs - steady_from)) 'BEGIN {
      printf "| %s | %.3f | %.3f | %.3f [%.3f–%.3f] | %.3f [%.3f–%.3f] | %s |\n", n, pm, xm, sm, slo, shi,
        tm * 10 / span, tlo * 10 / span, thi * 10 / span, rm == "-" ? "-" : sprintf("%.1f", rm / 1024) }'
  done
  read -r dm _ _ <<<"$(sum_of "deco -root" "$size" 1 2)"
  read -r ds _ _ <<<"$(sum_of "deco -root" "$size" 3 4)"
  echo
  for who in "korvane /s" "$floor_name"; do
    read -r km klo khi <<<"$(sum_of "$who" "$size" 1 2)"
    read -r ks kslo kshi <<<"$(sum_of "$who" "$size" 3 4)"
    awk -v w="${who%%[ :]*}" -v k="$km" -v klo="$klo" -v khi="$khi" -v d="$dm" -v ks="$ks" -v kslo="$kslo" -v kshi="$kshi" \
      -v ds="$ds" 'BEGIN { if (d > 0 && ds > 0)
      printf "%s / deco: %.2f× [%.2f–%.2f] over the whole run, %.2f× [%.2f–%.2f] in steady state (medians of both, range of the first)\n",
        w, k / d, klo / d, khi / d, ks / ds, kslo / ds, kshi / ds }'
  done
  # Pixels sent against what changes.
  w=${size%x*} h=${size#*x}
  limit=$("$cycles" count "$w" "$h" 30 | sed -n 's/.*changed_px_per_s=\([0-9]*\).*/\1/p')
  read -r sent slo shi <<<"$(stat_of "korvane /s" "$size" 6)"
  awk -v s="$sent" -v lo="$slo" -v hi="$shi" -v l="$limit" -v t="$secs" 'BEGIN { if (l > 0 && s != "-")
    printf "pixels sent over %d s: %d [%d–%d]; changed-pixel limit %d (%d px/s): %.2f× the limit\n",
      t, s, lo, hi, l * t, l, s / (l * t) }'
done

latencies() {
  local name=$1; shift
  echo
  echo "| $name, $runs runs | median ms | max ms |"
  echo "|---|---|---|"
  start_x "${sizes%% *}"
  : >"$tmp/lat"
  for _ in $(seq "$runs"); do
    "$probe" --run 1 -- "$@" >>"$tmp/lat"
  done
  stop_x
  for key in first_frame_ms key_to_gone_ms key_to_exit_ms; do
    sed -n "s/.*$key=\([0-9.-]*\).*/\1/p" "$tmp/lat" | sort -n | awk -v k="$key" '
      { v[NR] = $1 } END { printf "| %s | %.1f | %.1f |\n", k, v[int((NR + 1) / 2)], v[NR] }'
  done
  if grep -qv 'exit=0' "$tmp/lat"; then echo "some runs did not exit with 0:"; cat "$tmp/lat"; fi
}
latencies "korvane /s" "$korvane" /s
latencies "korvane /s, audio device" env SDL_AUDIODRIVER=dummy "$korvane" /s
