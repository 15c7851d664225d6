#!/usr/bin/env bash
# e2e_start_xvfb when another server takes the display number it chose, between its check and
# its own server's start (tests side by side that picked the same number): the script must end
# up on a server of its own, never sharing the other's display, where keys and windows of two
# tests would mix. Usage: xvfb_start_test.sh   (starts its own X servers)
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"

taken=$(e2e_free_display) || e2e_fail "every display number from 900 to 999 is held"
Xvfb ":$taken" -nolisten tcp >/dev/null 2>&1 &
e2e_started $!
for _ in $(seq 1 200); do
  xdpyinfo -display ":$taken" >/dev/null 2>&1 && break
  sleep 0.02
done
xdpyinfo -display ":$taken" >/dev/null 2>&1 || e2e_fail "the other server did not start"

# The first number chosen is the taken one, as though the other server had started just after
# the check; every later choice is the library's own.
marker=$(mktemp)
E2E_DIRS+=("$marker")
eval "free_display_of_the_library() $(declare -f e2e_free_display | tail -n +2)"
e2e_free_display() {
  if [ -s "$marker" ]; then free_display_of_the_library; else echo chosen >"$marker"; echo "$taken"; fi
}

e2e_start_xvfb
[ "$DISPLAY" != ":$taken" ] || e2e_fail "started on the other server's display :$taken"
holder=$(tr -d ' \n' <"/tmp/.X${DISPLAY#:}-lock")
[ "$holder" = "$E2E_XVFB_PID" ] || e2e_fail "display $DISPLAY is held by $holder, not by our $E2E_XVFB_PID"
echo "xvfb start: passed"
