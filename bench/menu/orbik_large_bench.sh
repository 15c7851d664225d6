#!/usr/bin/env bash
# orbik with 30,000 entries in MAIN and with a 1,000,000-record file: first frame, Alt+Q and
# peak memory, under an Xvfb of its own (configured into the build as orbik_large_bench).
set -euo pipefail
exec @RUN_UNDER_XVFB@ @LARGE_TIMINGS@ @ORBIK@ @RESOURCES@ "$@"
