#!/bin/bash
# The running saver beside the lightest xscreensaver hack (deco) and beside
# the floor (its own damage replayed with nothing in between), all on
# private X servers (Xvfb), in one run: the CPU goals at SIZES, the cost of
# a tick, of the start and tear-down and the peak RSS at SCALE_SIZES, the
# pixels sent, and the latencies with and without a sound device.
#
#   bench/run_saver_bench.sh [BUILD_DIR] [SECONDS]     (defaults: build/default 15)
#   ROUNDS=3   how many times each program runs at each size, alternated
#   RUNS=5     how often the start and the latencies are measured
#   SIZES="1920x1080 3840x2160"                      the CPU goals' sizes
#   SCALE_SIZES="640x480 1920x1080 3840x2160 7680x4320"   the scaling table's
#   PEERS="deco"   (PEERS="deco flame" adds flame)
#
# Each run gets a fresh X server. Over SECONDS: the program's CPU time (user +
# system) and peak RSS (/usr/bin/time -v; SIGTERM ends it, which the saver
# answers with its normal tear-down) and the X server's CPU over the same run
# (/proc/PID/task/*/schedstat, nanoseconds); "steady" is the same sum from 5 s
# to the end, read the same way for both, and so are the wakes (the
# program's context switches, every thread, /proc/PID/task/*/status).
# A step's CPU is the steady state's divided by its steps (one every 55 ms).
# The start and tear-down are timed by bench/tools/saver_probe (exec, first
# frame, a key, the exit: the program's CPU through wait4) and, for the X
# server, by a run of half a second ended by SIGTERM with nothing else on
# the display; beside it the same for the bare Xlib floor (its window
# mapped, one tick, the window gone): what covering the screen and giving
# it back costs the server at that size, whatever the program.
# Pixels sent are the saver's own count (WIN16_PRESENT_COUNT), and so are,
# where the X server draws the screen, the pixels it was asked to draw and
# those uploaded to it; the limit is what really changes on the screen over
# the same time (bench/saver_cycles count, on the headless platform).
# Figures are medians of the rounds with their range.
# The floor is bench/tools/present_floor replaying the saver's own damage
# (recorded on the headless platform) with one shared-memory put per patch,
# once through a covering window made with SDL and once through an
# override-redirect window made with bare Xlib, both holding keyboard and
# pointer: what a saver that sends its changed pixels costs at the least,
# start and tear-down included.
# Peers come from Debian's xscreensaver-data (xscreensaver-data-extra for flame).
set -u
build=${1:-build/default}
secs=${2:-15}
rounds=${ROUNDS:-3}
runs=${RUNS:-5}
sizes=${SIZES:-1920x1080 3840x2160}
scale_sizes=${SCALE_SIZES:-640x480 1920x1080 3840x2160 7680x4320}
peers=${PEERS:-deco}
steady_from=5
tick_ms=55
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
cpu_of() { awk -v ns="$(cpu_ns "$1")" 'BEGIN { printf "%.6f", ns / 1e9 }'; }
# Context switches of every thread of a process so far: each is a wake.
wakes_of() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'; }

# One run of NAME at SIZE, one line into $tmp/runs:
#   name|size|program s|X server s|program steady s|X steady s|peak RSS kB|pixels sent|wakes/s
#   |pixels the server drew|pixels uploaded to it (the saver's own counts, where it has them)
measure() {
  local name=$1 size=$2; shift 2
  start_x "$size"
  sleep 0.5
  local x0; x0=$(cpu_of "$xpid")
  WIN16_PRESENT_COUNT=1 /usr/bin/time -v -o "$tmp/time" "$@" >/dev/null 2>"$tmp/err" &
  local tpid=$! ppid=
  for _ in $(seq 100); do ppid=$(pgrep -P "$tpid" | head -1); [ -n "$ppid" ] && break; sleep 0.01; done
  sleep "$steady_from"
  local p5 x5 w5; p5=$(cpu_of "$ppid"); x5=$(cpu_of "$xpid"); w5=$(wakes_of "$ppid")
  sleep $((secs - steady_from))
  local p15 x15 w15; p15=$(cpu_of "$ppid"); x15=$(cpu_of "$xpid"); w15=$(wakes_of "$ppid")
  kill -TERM "$ppid" 2>/dev/null
  wait "$tpid"
  local x1; x1=$(cpu_of "$xpid")
  stop_x
  local user sys rss pixels setup
  user=$(awk -F': ' '/User time/ {print $2}' "$tmp/time")
  sys=$(awk -F': ' '/System time/ {print $2}' "$tmp/time")
  rss=$(awk -F': ' '/Maximum resident/ {print $2}' "$tmp/time")
  pixels=$(sed -n 's/.*present_count pixels=\([0-9]*\).*/\1/p' "$tmp/err" | tail -1)
  local drawn uploaded
  drawn=$(sed -n 's/.*server_count drawn=\([0-9]*\).*/\1/p' "$tmp/err" | tail -1)
  uploaded=$(sed -n 's/.*server_count.* uploaded=\([0-9]*\).*/\1/p' "$tmp/err" | tail -1)
  # The floor's reading of its recording is no part of showing it.
  setup=$(sed -n 's/.*setup_cpu_s=\([0-9.]*\).*/\1/p' "$tmp/err" | tail -1)
  awk -v n="$name" -v z="$size" -v u="$user" -v s="$sys" -v setup="${setup:-0}" -v x0="$x0" -v x1="$x1" \
    -v p5="$p5" -v p15="$p15" -v x5="$x5" -v x15="$x15" -v rss="$rss" -v px="${pixels:--}" \
    -v w="$((w15 - w5))" -v span=$((secs - steady_from)) -v dr="${drawn:--}" -v up="${uploaded:--}" \
    'BEGIN { printf "%s|%s|%.3f|%.4f|%.4f|%.4f|%s|%s|%.1f|%s|%s\n", n, z, u + s - setup, x1 - x0, p15 - p5, x15 - x5, rss, px, w / span, dr, up }' \
    >>"$tmp/runs"
}

# The X server's CPU over a half-second run of a program, ended by SIGTERM.
x_cost_of_run() {
  local x0 x1 pid
  x0=$(cpu_of "$xpid")
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 0.5
  kill -TERM "$pid" 2>/dev/null; wait "$pid"
  sleep 0.1
  x1=$(cpu_of "$xpid")
  awk -v a="$x0" -v b="$x1" 'BEGIN { printf "%.4f", b - a }'
}

# The start and tear-down at SIZE, RUNS times, one line each into $tmp/starts:
#   size|program s (saver_probe: exec to first frame, a key, the exit)|X server s (a bare half-second run)
#   |X server s for the bare Xlib floor's half-second run (its window mapped, one tick, unmapped)
measure_start() {
  local size=$1 i
  "$cycles" damage "${size%x*}" "${size#*x}" 1 "$tmp/start-$size" >/dev/null || { echo "saver_cycles damage failed" >&2; exit 1; }
  for i in $(seq "$runs"); do
    start_x "$size"
    sleep 0.3
    local p; p=$("$probe" --run 0.01 -- "$korvane" /s | sed -n 's/.*cpu_s=\([0-9.]*\).*/\1/p')
    stop_x
    start_x "$size"
    sleep 0.3
    local x; x=$(x_cost_of_run "$korvane" /s)
    stop_x
    start_x "$size"
    sleep 0.3
    local xf; xf=$(x_cost_of_run "$floor" --target window --ticks 1 "$tmp/start-$size")
    stop_x
    echo "$size|${p:-0}|$x|$xf" >>"$tmp/starts"
  done
}

# median, lowest and highest over the lines of FILE whose first fields are
# KEYS (a|b...), of the sum of the fields numbered in COLS (space-separated)
stat() {
  awk -F'|' -v keys="$2" -v cols="$3" 'BEGIN { nk = split(keys, key, "|"); nc = split(cols, col, " ") }
    { for (i = 1; i <= nk; i++) if ($i != key[i]) next
      if ($(col[1]) == "-") next
      s = 0; for (i = 1; i <= nc; i++) s += $(col[i]); v[++k] = s }
    END { if (!k) { print "- - -"; exit }
          for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
          printf "%.6f %.6f %.6f\n", (k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2), v[1], v[k] }' "$1"
}

in_list() { case " $2 " in *" $1 "*) return 0 ;; esac; return 1; }

floor_sdl="floor, SDL window"
floor_xlib="floor, bare Xlib window"
: >"$tmp/runs"
: >"$tmp/starts"
all_sizes=$scale_sizes
for size in $sizes; do in_list "$size" "$all_sizes" || all_sizes="$all_sizes $size"; done
for size in $all_sizes; do
  goal=false
  in_list "$size" "$sizes" && goal=true
  if $goal; then
    "$cycles" damage "${size%x*}" "${size#*x}" 20 "$tmp/rec-$size" >/dev/null || { echo "saver_cycles damage failed" >&2; exit 1; }
  fi
  for _ in $(seq "$rounds"); do
    measure "korvane /s" "$size" "$korvane" /s
    measure "korvane /s, audio device" "$size" env SDL_AUDIODRIVER=dummy "$korvane" /s
    $goal || continue
    for peer in $peers; do
      [ -x "$hacks/$peer" ] && measure "$peer -root" "$size" "$hacks/$peer" -root
    done
    measure "$floor_sdl" "$size" "$floor" --target sdl "$tmp/rec-$size"
    measure "$floor_xlib" "$size" "$floor" --target window "$tmp/rec-$size"
  done
  in_list "$size" "$scale_sizes" && measure_start "$size"
done

span=$((secs - steady_from))
names=("korvane /s" "korvane /s, audio device")
for peer in $peers; do [ -x "$hacks/$peer" ] && names+=("$peer -root"); done
names+=("$floor_sdl" "$floor_xlib")
for size in $sizes; do
  echo
  echo "### ${size/x/ × }, $secs s runs, median of $rounds rounds [range]"
  echo
  echo "| program | CPU s program | CPU s X server | CPU s sum | steady s/10 s (from ${steady_from} s) | wakes/s | peak RSS MB |"
  echo "|---|---|---|---|---|---|---|"
  for name in "${names[@]}"; do
    read -r pm _ _ <<<"$(stat "$tmp/runs" "$name|$size" 3)"
    read -r xm _ _ <<<"$(stat "$tmp/runs" "$name|$size" 4)"
    read -r sm slo shi <<<"$(stat "$tmp/runs" "$name|$size" "3 4")"
    read -r tm tlo thi <<<"$(stat "$tmp/runs" "$name|$size" "5 6")"
    read -r wm _ _ <<<"$(stat "$tmp/runs" "$name|$size" 9)"
    read -r rm _ _ <<<"$(stat "$tmp/runs" "$name|$size" 7)"
    [ "${name#floor}" != "$name" ] && rm=-   # it holds its whole recording
    [ "$pm" = "-" ] && continue
    awk -v n="$name" -v pm="$pm" -v xm="$xm" -v sm="$sm" -v slo="$slo" -v shi="$shi" -v tm="$tm" -v tlo="$tlo" \
      -v thi="$thi" -v wm="$wm" -v rm="$rm" -v span="$span" 'BEGIN {
      printf "| %s | %.3f | %.3f | %.3f [%.3f–%.3f] | %.3f [%.3f–%.3f] | %.0f | %s |\n", n, pm, xm, sm, slo, shi,
        tm * 10 / span, tlo * 10 / span, thi * 10 / span, wm, rm == "-" ? "-" : sprintf("%.1f", rm / 1024) }'
  done
  read -r dm _ _ <<<"$(stat "$tmp/runs" "deco -root|$size" "3 4")"
  read -r ds _ _ <<<"$(stat "$tmp/runs" "deco -root|$size" "5 6")"
  echo
  for who in "korvane /s" "$floor_sdl" "$floor_xlib"; do
    read -r km klo khi <<<"$(stat "$tmp/runs" "$who|$size" "3 4")"
    read -r ks kslo kshi <<<"$(stat "$tmp/runs" "$who|$size" "5 6")"
    awk -v w="$who" -v k="$km" -v klo="$klo" -v khi="$khi" -v d="$dm" -v ks="$ks" -v kslo="$kslo" -v kshi="$kshi" \
      -v ds="$ds" 'BEGIN { if (k != "-" && d != "-" && d > 0 && ds > 0)
      printf "- %s / deco: %.2f× [%.2f–%.2f] over the whole run, %.2f× [%.2f–%.2f] in steady state\n",
        w, k / d, klo / d, khi / d, ks / ds, kslo / ds, kshi / ds }'
  done
  # Pixels sent against what changes.
  limit=$("$cycles" count "${size%x*}" "${size#*x}" 30 | sed -n 's/.*changed_px_per_s=\([0-9]*\).*/\1/p')
  read -r sent slo shi <<<"$(stat "$tmp/runs" "korvane /s|$size" 8)"
  awk -v s="$sent" -v lo="$slo" -v hi="$shi" -v l="$limit" -v t="$secs" 'BEGIN { if (l > 0 && s != "-")
    printf "- pixels sent over %d s: %d [%d–%d]; changed-pixel limit %d (%d px/s): %.2f× the limit\n",
      t, s, lo, hi, l * t, l, s / (l * t) }'
  read -r drawn dlo dhi <<<"$(stat "$tmp/runs" "korvane /s|$size" 10)"
  read -r uploaded _ _ <<<"$(stat "$tmp/runs" "korvane /s|$size" 11)"
  awk -v s="$drawn" -v lo="$dlo" -v hi="$dhi" -v u="$uploaded" -v l="$limit" -v t="$secs" 'BEGIN { if (l > 0 && s != "-")
    printf "- pixels the server drew over %d s: %d [%d–%d], %.2f× the changed pixels; uploaded to it: %d\n",
      t, s, lo, hi, s / (l * t), u }'
done

# The scaling table: a step, the start and tear-down, the peak RSS, per size.
echo
echo "### korvane /s from ${scale_sizes%% *} to ${scale_sizes##* }: medians of $rounds rounds ($runs for the start) [range]"
echo
echo "| size | step µs program | step µs X server | step µs sum | start + tear-down ms program | start + tear-down ms X server | X server for the bare Xlib floor | peak RSS MB | peak RSS MB, audio device |"
echo "|---|---|---|---|---|---|---|---|---|"
: >"$tmp/spread"
for size in $scale_sizes; do
  read -r sp _ _ <<<"$(stat "$tmp/runs" "korvane /s|$size" 5)"
  read -r sx _ _ <<<"$(stat "$tmp/runs" "korvane /s|$size" 6)"
  read -r ss slo shi <<<"$(stat "$tmp/runs" "korvane /s|$size" "5 6")"
  read -r bp blo bhi <<<"$(stat "$tmp/starts" "$size" 2)"
  read -r bx _ _ <<<"$(stat "$tmp/starts" "$size" 3)"
  read -r bf _ _ <<<"$(stat "$tmp/starts" "$size" 4)"
  read -r r0 _ _ <<<"$(stat "$tmp/runs" "korvane /s|$size" 7)"
  read -r r1 _ _ <<<"$(stat "$tmp/runs" "korvane /s, audio device|$size" 7)"
  awk -v z="${size/x/ × }" -v sp="$sp" -v sx="$sx" -v ss="$ss" -v slo="$slo" -v shi="$shi" -v bp="$bp" -v blo="$blo" \
    -v bhi="$bhi" -v bx="$bx" -v bf="$bf" -v r0="$r0" -v r1="$r1" -v steps="$(awk -v s="$span" -v t="$tick_ms" 'BEGIN { print s * 1000 / t }')" 'BEGIN {
    f = 1e6 / steps
    printf "| %s | %.0f | %.0f | %.0f [%.0f–%.0f] | %.1f [%.1f–%.1f] | %.1f | %.1f | %.1f | %.1f |\n", z, sp * f, sx * f, ss * f,
      slo * f, shi * f, bp * 1e3, blo * 1e3, bhi * 1e3, bx * 1e3, bf * 1e3, r0 / 1024, r1 / 1024 }'
  awk -v ss="$ss" -v bp="$bp" -v r0="$r0" -v r1="$r1" 'BEGIN { print ss, bp, r0, r1 }' >>"$tmp/spread"
done
awk '{ for (c = 1; c <= 4; c++) { if (NR == 1 || $c < lo[c]) lo[c] = $c; if (NR == 1 || $c > hi[c]) hi[c] = $c } }
  END { if (NR) printf "\nspread over the sizes (highest / lowest − 1): a step %.0f %%, the start and tear-down %.0f %%; highest peak RSS %.1f MB (%.1f MB with the audio device)\n",
    (hi[1] / lo[1] - 1) * 100, (hi[2] / lo[2] - 1) * 100, hi[3] / 1024, hi[4] / 1024 }' "$tmp/spread"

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
echo
echo "### Latencies at ${sizes%% *}"
latencies "korvane /s" "$korvane" /s
latencies "korvane /s, audio device" env SDL_AUDIODRIVER=dummy "$korvane" /s
