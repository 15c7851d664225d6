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

e2e_start_demo "$demo" "$out"
e2e_type "hello xdotool"
e2e_type "é£€ñ"
e2e_shot root toolkit_e2e_typed
e2e_click "$DEMO_BUTTON_X" "$DEMO_BUTTON_Y"

e2e_wait_end "$DEMO_PID"
cat "$out"
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "demo ended with $E2E_STATUS"
grep -q "$(printf 'selected code 1002 event 1005 value 42 text "hello xdotool\x82\x9c\xa4"')" "$out"
