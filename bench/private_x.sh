# Sourced by the benchmark scripts: a scratch folder ($tmp, removed at the
# end), the saver's settings and runtime folders in it, a private X server
# for each run, and the kernel's count of a process's CPU.

tmp=$(mktemp -d)
xpid=
stop_x() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  xpid=
}
trap 'stop_x; rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A fresh X server of SIZE (WxH) at 24 bits, DISPLAY set to it.
start_x() {   # SIZE
  rm -f "$tmp/displayfd"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -noreset -retro -nolisten tcp 3>"$tmp/displayfd" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 200); do [ -s "$tmp/displayfd" ] && break; sleep 0.05; done
  export DISPLAY=:$(head -1 "$tmp/displayfd")
}

# Nanoseconds on the CPU so far, every thread of PID summed: the kernel's own
# count (/proc/PID/task/*/schedstat), not /proc/PID/stat's 10 ms ticks.
cpu_ns() {
  local s=0 a f
  for f in /proc/"$1"/task/*/schedstat; do read -r a _ <"$f" 2>/dev/null && s=$((s + a)); done
  echo $s
}
