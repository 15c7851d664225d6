#!/usr/bin/env bash
# Runs a command under an Xvfb display of its own, on a display number no server holds, and
# ends the server afterwards. The command sees DISPLAY.
# Usage: run_under_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
e2e_start_xvfb
"$@"
