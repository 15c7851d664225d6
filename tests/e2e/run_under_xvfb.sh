#!/usr/bin/env bash
# Runs a command under an Xvfb display of its own (-noreset, so that the server does not reset
# whenever its last client leaves), and ends the server afterwards. The command sees DISPLAY.
# Usage: run_under_xvfb.sh COMMAND [ARGS...]
set -euo pipefail

display_number=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
    display_number=$n
    break
  fi
done
[ -n "$display_number" ] || { echo "run_under_xvfb: no free display number" >&2; exit 1; }

Xvfb ":${display_number}" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true' EXIT

export DISPLAY=":${display_number}"
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done
xdpyinfo >/dev/null 2>&1 || { echo "run_under_xvfb: Xvfb did not start" >&2; exit 1; }

"$@"
