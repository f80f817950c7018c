#!/bin/bash
# korvane --watch measured on a private X server: how often the watcher
# wakes while it waits (the kernel's count of its context switches over
# IDLE_SECONDS, as wake-ups a minute), then, over ROUNDS activations of the
# server's saver (bench/tools/watch_probe), the time from the activation to
# a covered screen and to the saver's own window.
#
#   bench/run_watch_bench.sh [BUILD_DIR] [IDLE_SECONDS] [ROUNDS]
#                            (defaults: build/default 60 10)
#   SIZE=1920x1080
set -u
build=${1:-build/default}
idle=${2:-60}
rounds=${3:-10}
size=${SIZE:-1920x1080}
korvane=$build/korvane
probe=$build/bench/watch_probe
for f in "$korvane" "$probe" Xvfb; do
  command -v "$f" >/dev/null || { echo "missing: $f" >&2; exit 2; }
done

. "$(dirname "$0")/private_x.sh"

start_x "$size"
SDL_AUDIODRIVER=dummy "$korvane" --watch 2>"$tmp/err" &
watcher=$!
sleep 1
switches() { awk '/ctxt_switches/ {s += $2} END {print s}' /proc/"$watcher"/status; }
before=$(switches)
sleep "$idle"
after=$(switches)
echo "idle: $((after - before)) wake-ups in $idle s ($(((after - before) * 60 / idle)) a minute)"
"$probe" "$rounds"
kill "$watcher"
wait "$watcher"
cat "$tmp/err" >&2
stop_x
