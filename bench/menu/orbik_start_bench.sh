#!/usr/bin/env bash
# orbik's start to its first frame against dmenu's, and its idle processor use, under an Xvfb
# of their own (configured into the build as orbik_start_bench); the idle use again with the
# window scaled 4x.
set -euo pipefail
@RUN_UNDER_XVFB@ @TIMINGS@ @ORBIK@ @RESOURCES@ "$@"
# Idle again on a screen where the window is scaled 4x: what a large display costs.
echo "orbik idle on a 2600 x 2000 screen (the window scaled 4x):"
E2E_SCREEN=2600x2000x24 exec @RUN_UNDER_XVFB@ @TIMINGS@ @ORBIK@ @RESOURCES@ \
  --benchmark_filter=BM_OrbikIdleCpu "$@"
