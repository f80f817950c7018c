#!/bin/bash
# present_floor shows what the saver showed: a damage recording made on the
# headless platform, replayed onto a private X server by every sending
# variant, from either staging (a small packed segment, so that it starts
# over many times), with clip lists banded or not, on a window of its own, on one made through SDL and on the root, leaves on the display
# exactly the headless screen after the same tick. Sending nothing must
# fail the same comparison, and replaying past the end of the recording
# (which loops) must start again from black.
#
#   present_floor_test.sh SAVER_CYCLES PRESENT_FLOOR
set -u
cycles=$1 floor=$2
tmp=$(mktemp -d)
xpid=
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 640x480x24 -noreset -nolisten tcp 3>"$tmp/displayfd" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 200); do [ -s "$tmp/displayfd" ] && break; sleep 0.05; done
[ -s "$tmp/displayfd" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -1 "$tmp/displayfd")

for after in 4 5; do
  "$cycles" damage 640 480 1 "$tmp/rec" "$after" "$tmp/shot" >"$tmp/made" || fail "saver_cycles damage"
  ticks=$(sed -n 's/^ticks=\([0-9]*\).*/\1/p' "$tmp/made")
  [ "${ticks:-0}" -ge "$after" ] || fail "a recording of ${ticks:-0} ticks"
  # A black screen would be shown by a replay that sends nothing.
  [ "$(tr -d '\0' <"$tmp/shot" | head -c 1 | wc -c)" -eq 1 ] || fail "the screen after tick $after is black"
  for variant in rects patches tick xput; do
    for target in window sdl root; do
      for staging in "packed --segment-kib 16" screen; do
        "$floor" --variant $variant --target $target --staging $staging --ticks "$after" --pace-ms 0 \
          --expect "$tmp/shot" "$tmp/rec" 2>"$tmp/out" ||
          fail "$variant on the $target, $staging staging, after tick $after: $(cat "$tmp/out")"
      done
    done
  done
  for target in window sdl root; do
    "$floor" --variant boxes --target $target --ticks "$after" --pace-ms 0 --expect "$tmp/shot" "$tmp/rec" \
      2>"$tmp/out" || fail "boxes on the $target after tick $after: $(cat "$tmp/out")"
  done
  for variant in patches tick; do
    "$floor" --variant $variant --clip unsorted --ticks "$after" --pace-ms 0 --expect "$tmp/shot" "$tmp/rec" \
      2>"$tmp/out" || fail "$variant with unsorted clips after tick $after: $(cat "$tmp/out")"
  done
  "$floor" --variant patches --ticks $((ticks + after)) --pace-ms 0 --expect "$tmp/shot" "$tmp/rec" 2>"$tmp/out" ||
    fail "the loop does not start again from black: $(cat "$tmp/out")"
  "$floor" --variant wake --ticks "$after" --pace-ms 0 --expect "$tmp/shot" "$tmp/rec" 2>"$tmp/out"
  grep -q 'wrong=[1-9]' "$tmp/out" || fail "sending nothing was not found wrong: $(cat "$tmp/out")"
done
echo "present_floor replays the headless screen"
