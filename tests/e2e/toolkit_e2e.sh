#!/usr/bin/env bash
# The toolkit on a real X display: xdotool types into the demo's field and clicks its OK
# button; the button's user function must have received CC_SELECT with the mouse release and
# the typed text, its characters beyond ASCII as their code page 437 bytes (the euro sign,
# which code page 437 lacks, dropped).
# Usage (under run_under_xvfb.sh): toolkit_e2e.sh DEMO_BINARY SCREENSHOT_DIR
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
demo=$1
E2E_SHOTS=${2:-.}
e2e_run_directory toolkit
run=$E2E_RUN
out="$run/console.txt"
e2e_on_fail() { cat "$out"; }

"$demo" >"$out" 2>&1 &
pid=$!
e2e_started "$pid"

wid=""
for _ in $(seq 1 100); do
  wid=$(e2e_find_window)
  [ -n "$wid" ] && grep -q '^button ' "$out" && break
  sleep 0.05
done
[ -n "$wid" ] || e2e_fail "no window"

e2e_focus "$wid" 100 100
read -r _ left top right bottom < <(grep '^button ' "$out")
e2e_type "hello xdotool"
e2e_type "é£€ñ"
e2e_shot root toolkit_e2e_typed
e2e_click $(((left + right) / 2)) $(((top + bottom) / 2))

e2e_wait_end "$pid"
cat "$out"
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "demo ended with $E2E_STATUS"
grep -q "$(printf 'selected code 1002 event 1005 value 42 text "hello xdotool\x82\x9c\xa4"')" "$out"
