#!/usr/bin/env bash
# A launch as the user sees it, from Enter to orbik back on screen, with the real orbik-loop and
# orbik, under an Xvfb of its own (configured into the build as launch_back_bench).
set -euo pipefail
exec @RUN_UNDER_XVFB@ @LAUNCH_BACK_TIMINGS@ @ORBIK@ @ORBIK_LOOP@ @RESOURCES@ "$@"
