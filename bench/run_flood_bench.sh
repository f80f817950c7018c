#!/bin/bash
# What a flood of pointer moves does to the saver's memory: the saver runs
# with password protection on (so the moves show the password dialog rather
# than end it) on a private X server, and bench/tools/input_flood moves the
# pointer through XTest in rounds; after each round (and a second to settle)
# its resident set (VmRSS) is printed.
#
#   bench/run_flood_bench.sh [BUILD_DIR] [MOVES_PER_ROUND] [ROUNDS]
#                            (defaults: build/default 100000 10)
#   SIZE=1920x1080
set -u
build=${1:-build/default}
moves=${2:-100000}
rounds=${3:-10}
size=${SIZE:-1920x1080}
korvane=$build/korvane
flood=$build/bench/input_flood
for f in "$korvane" "$flood" Xvfb; do
  command -v "$f" >/dev/null || { echo "missing: $f" >&2; exit 2; }
done

. "$(dirname "$0")/private_x.sh"

mkdir -p "$XDG_CONFIG_HOME/korvane"
printf '[ScreenSaver.Zadivor]\nPWProtected=1\n[ScreenSaver]\nPassword=FLOOD\n' >"$XDG_CONFIG_HOME/korvane/control.ini"
start_x "$size"
SDL_AUDIODRIVER=dummy "$korvane" /s 2>"$tmp/err" &
saver=$!
sleep 2
rss() { awk '/VmRSS/ {print $2}' /proc/"$saver"/status 2>/dev/null; }
echo "moves rss_kb"
echo "0 $(rss)"
for round in $(seq "$rounds"); do
  "$flood" "$moves" || { echo "input_flood failed" >&2; break; }
  sleep 1
  kill -0 "$saver" 2>/dev/null || { echo "the saver ended: $(cat "$tmp/err")" >&2; exit 1; }
  echo "$((round * moves)) $(rss)"
done
kill -TERM "$saver"
wait "$saver"
stop_x
