#!/usr/bin/env bash
# The toolkit's timings on the sdl presenter under Xvfb (configured into the build as
# toolkit_sdl_bench): first frame (in the process and for the whole process, median of 10),
# idle polling CPU over 10 s, key press to presented frame.
set -euo pipefail
timings=@TIMINGS@
xvfb=@RUN_UNDER_XVFB@

exec "$xvfb" bash -c '
  set -euo pipefail
  timings=$1
  inside=(); whole=()
  for i in $(seq 1 10); do
    start=$(date +%s%N)
    line=$("$timings" first-frame)
    end=$(date +%s%N)
    inside+=("${line#first-frame-ms }")
    whole+=("$(( (end - start) / 100000 ))")
  done
  median() { printf "%s\n" "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
  echo "first frame under Xvfb: $(median "${inside[@]}") ms in the process (median of 10)"
  echo "whole process, start to exit: $(median "${whole[@]}" | sed "s/\(.\)$/.\1/") ms (median of 10)"
  "$timings" idle-poll 10
  out=$(mktemp)
  "$timings" key-latency >"$out" &
  pid=$!
  for _ in $(seq 1 100); do grep -q ready "$out" && break; sleep 0.05; done
  wid=$(xdotool search --name "^Orbik$" | head -n 1)
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  for _ in $(seq 1 40); do xdotool key a; sleep 0.03; done
  xdotool key Escape
  wait "$pid"
  cat "$out"
  rm -f "$out"
' bench "$timings"
