#!/bin/bash
# The saver at 1920 x 1080 on a private X server (Xvfb), beside two xscreensaver
# hacks (deco, flame; Debian package xscreensaver-data) as peers.
#
#   bench/run_saver_bench.sh [BUILD_DIR] [SECONDS]     (defaults: build/default 20)
#   RUNS=10 sets how often the latencies are measured.
#
# For each program, over SECONDS on a fresh X server: its CPU time and peak
# RSS (/usr/bin/time -v; the program is ended with SIGTERM by timeout), and
# the X server's CPU time over the same run (/proc/PID/stat). For the saver,
# RUNS times: exec to first frame, key press to the screen given back, and key
# press to the process's exit (bench/tools/saver_probe).
set -u
build=${1:-build/default}
secs=${2:-20}
runs=${RUNS:-10}
korvane=$build/korvane
probe=$build/bench/saver_probe
hacks=/usr/libexec/xscreensaver
for f in "$korvane" "$probe" /usr/bin/time Xvfb; do
  command -v "$f" >/dev/null || { echo "missing: $f" >&2; exit 2; }
done

tmp=$(mktemp -d)
xpid=
stop_x() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  xpid=
}
trap 'stop_x; rm -rf "$tmp"' EXIT

start_x() {
  rm -f "$tmp/displayfd"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -retro -nolisten tcp 3>"$tmp/displayfd" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 200); do [ -s "$tmp/displayfd" ] && break; sleep 0.05; done
  export DISPLAY=:$(head -1 "$tmp/displayfd")
}

# CPU seconds (user + system) a process has used so far.
cpu_of() { awk -v hz="$(getconf CLK_TCK)" '{ printf "%.2f", ($14 + $15) / hz }' "/proc/$1/stat"; }

export XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The saver runs twice: with whatever sound the machine has (none, on a
# server), and with SDL's dummy audio device, which pulls the mix in real
# time as a sound card would, though nothing is heard.
dummy_audio="env SDL_AUDIODRIVER=dummy"

echo "| program | CPU s (program) | CPU s (X server) | CPU s (sum) | share of a core | peak RSS MB |"
echo "|---|---|---|---|---|---|"
measure() {
  local name=$1; shift
  start_x
  sleep 0.5
  local x0; x0=$(cpu_of "$xpid")
  /usr/bin/time -v -o "$tmp/time" timeout -s TERM "$secs" "$@" >/dev/null 2>"$tmp/err"
  local x1; x1=$(cpu_of "$xpid")
  stop_x
  local user sys rss
  user=$(awk -F': ' '/User time/ {print $2}' "$tmp/time")
  sys=$(awk -F': ' '/System time/ {print $2}' "$tmp/time")
  rss=$(awk -F': ' '/Maximum resident/ {print $2}' "$tmp/time")
  awk -v n="$name" -v u="$user" -v s="$sys" -v x0="$x0" -v x1="$x1" -v r="$rss" -v t="$secs" 'BEGIN {
    p = u + s; x = x1 - x0;
    printf "| %s | %.2f | %.2f | %.2f | %.1f %% | %.1f |\n", n, p, x, p + x, 100 * (p + x) / t, r / 1024 }'
}
measure "korvane /s" "$korvane" /s
measure "korvane /s, audio device" $dummy_audio "$korvane" /s
[ -x "$hacks/deco" ] && measure "deco -root" "$hacks/deco" -root
[ -x "$hacks/flame" ] && measure "flame -root" "$hacks/flame" -root

latencies() {
  local name=$1; shift
  echo
  echo "| $name, $runs runs | median ms | max ms |"
  echo "|---|---|---|"
  start_x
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
latencies "korvane /s, audio device" $dummy_audio "$korvane" /s
