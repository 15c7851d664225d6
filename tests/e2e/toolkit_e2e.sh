#!/usr/bin/env bash
# The toolkit on a real X display: xdotool types into the demo's field and clicks its OK
# button; the button's user function must have received CC_SELECT with the mouse release and
# the typed text, its characters beyond ASCII as their code page 437 bytes (the euro sign,
# which code page 437 lacks, dropped).
# Usage (under run_under_xvfb.sh): toolkit_e2e.sh DEMO_BINARY SCREENSHOT_DIR
set -euo pipefail
demo=$1
shots=${2:-.}
mkdir -p "$shots"
out=$(mktemp)
trap 'rm -f "$out"; kill "$pid" 2>/dev/null || true' EXIT

"$demo" >"$out" 2>&1 &
pid=$!

wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --name '^Orbik$' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && grep -q '^button ' "$out" && break
  sleep 0.05
done
[ -n "$wid" ] || { echo "no window"; cat "$out"; exit 1; }

eval "$(xdotool getwindowgeometry --shell "$wid")"   # X, Y, WIDTH, HEIGHT
scale=$((WIDTH / 640))
read -r _ left top right bottom < <(grep '^button ' "$out")

xdotool mousemove --sync $((X + 100)) $((Y + 100))
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.2
xdotool type --delay 20 "hello xdotool"
xdotool type --delay 20 "é£€ñ"
sleep 0.3
import -window root "$shots/toolkit_e2e_typed.png" 2>/dev/null || true
xdotool mousemove --sync $((X + (left + right) / 2 * scale)) $((Y + (top + bottom) / 2 * scale))
sleep 0.1
xdotool click 1

for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
status=0
wait "$pid" || status=$?
cat "$out"
[ "$status" -eq 0 ] || { echo "demo ended with $status"; exit 1; }
grep -q "$(printf 'selected code 1002 event 1005 value 42 text "hello xdotool\x82\x9c\xa4"')" "$out"
