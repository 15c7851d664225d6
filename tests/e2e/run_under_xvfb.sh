#!/usr/bin/env bash
# Runs a command under an Xvfb display of its own (-noreset, so that the server does not reset
# whenever its last client leaves), and ends the server afterwards. The command sees DISPLAY.
# Xvfb picks a free display number itself (-displayfd), so that tests may run side by side.
# Usage: run_under_xvfb.sh COMMAND [ARGS...]
set -euo pipefail

number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$number_file"' EXIT

for _ in $(seq 1 200); do
  [ -s "$number_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.02
done
[ -s "$number_file" ] || { echo "run_under_xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$number_file")"
xdpyinfo >/dev/null 2>&1 || { echo "run_under_xvfb: $DISPLAY does not answer" >&2; exit 1; }

"$@"
