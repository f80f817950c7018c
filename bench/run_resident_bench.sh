#!/bin/bash
# What the running saver holds resident, by what pays for it: the program,
# the C and C++ runtime, Xlib (with the Xcursor and Xfixes it loads itself),
# SDL and the libraries it brings, the shared segment, the heap and stack
# and the other anonymous memory, read from /proc/PID/smaps once it has run
# SETTLE s on a private X server (Xvfb), with and without SDL's dummy sound
# device; and the wakes and CPU of each of its threads over the next SPAN s.
#
#   bench/run_resident_bench.sh [BUILD_DIR]     (default: build/default)
#   SIZES="640x480 1920x1080 3840x2160 7680x4320"   SETTLE=3 SPAN=5
set -u
build=${1:-build/default}
sizes=${SIZES:-640x480 1920x1080 3840x2160 7680x4320}
settle=${SETTLE:-3}
span=${SPAN:-5}
korvane=$build/korvane
for f in "$korvane" Xvfb; do
  command -v "$f" >/dev/null || { echo "missing: $f" >&2; exit 2; }
done

. "$(dirname "$0")/private_x.sh"

groups="program|C and C++ runtime|Xlib|SDL and what it brings|other libraries|shared segment|heap and stack|anonymous"

# Resident kB of PID by group, in the order of $groups, then the total.
resident_of() {
  awk -v order="$groups" '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 } /^Rss:/ { r[name] += $2 }
    END { for (n in r) { g = "other libraries"
        if (n == "") g = "anonymous"; else if (n ~ /^\[(heap|stack)\]$/) g = "heap and stack"
        else if (n ~ /SYSV/) g = "shared segment"; else if (n ~ /\/korvane$/) g = "program"
        else if (n ~ /\/(libc|libm|libstdc\+\+|libgcc_s|ld-linux-x86-64)\.so/ || n ~ /^\[(vdso|vvar)\]$/) g = "C and C++ runtime"
        else if (n ~ /\/lib(X11|xcb|Xau|Xdmcp|Xext|X11-xcb|Xrandr|Xrender|Xcursor|Xfixes|bsd|md)\.so/) g = "Xlib"
        else if (n ~ /SDL|asound|pulse|dbus|systemd|sndfile|FLAC|vorbis|opus|ogg|mpg123|mp3lame|gcrypt|gpg-error|wayland|xkbcommon|decor|drm|gbm|samplerate|Xi\.so|Xss|asyncns|lz4|lzma|zstd|cap\.so|expat|ffi/) g = "SDL and what it brings"
        s[g] += r[n]; t += r[n] }
      k = split(order, o, "|"); for (i = 1; i <= k; i++) printf "%d ", s[o[i]]; print t }' /proc/"$1"/smaps
}

# Per thread of PID: "name wakes cpu_ns", now.
threads_of() {
  local t
  for t in /proc/"$1"/task/*; do
    echo "$(tr ' ' _ <"$t/comm") $(awk '/ctxt_switches/ { n += $2 } END { print n }' "$t/status") $(cut -d' ' -f1 "$t/schedstat")"
  done
}

header="| size, run | $(echo "$groups" | sed 's/|/ | /g') | all (VmRSS) | peak (VmHWM) |"
echo "Resident kB after $settle s:"
echo
echo "$header"
echo "$header" | sed 's/[^|]*/---/g; s/^---//; s/---$//'
: >"$tmp/threads"
for size in $sizes; do
  for run in "no sound device" "SDL's dummy sound device"; do
    start_x "$size"
    sleep 0.3
    if [ "$run" = "no sound device" ]; then "$korvane" /s >/dev/null 2>&1 &
    else SDL_AUDIODRIVER=dummy "$korvane" /s >/dev/null 2>&1 & fi
    kpid=$!
    sleep "$settle"
    read -r -a kb <<<"$(resident_of "$kpid")"
    hwm=$(awk '/VmHWM/ { print $2 }' /proc/"$kpid"/status)
    threads_of "$kpid" >"$tmp/a"
    sleep "$span"
    threads_of "$kpid" >"$tmp/b"
    kill -TERM "$kpid"; wait "$kpid"
    stop_x
    printf "| %s, %s |" "${size/x/ × }" "$run"
    for v in "${kb[@]}"; do printf " %s |" "$v"; done
    echo " $hwm |"
    paste -d' ' "$tmp/a" "$tmp/b" | awk -v z="${size/x/ × }" -v r="$run" -v s="$span" \
      '{ printf "| %s, %s | %s | %.1f | %.3f |\n", z, r, $1, ($5 - $2) / s, ($6 - $3) / s / 1e6 }' >>"$tmp/threads"
  done
done
echo
echo "Threads over $span s:"
echo
echo "| size, run | thread | wakes/s | CPU ms/s |"
echo "|---|---|---|---|"
cat "$tmp/threads"
