#!/usr/bin/env bash
# orbik's start to its first frame against dmenu's, and its idle processor use, under an Xvfb
# of their own (configured into the build as orbik_start_bench).
set -euo pipefail
exec @RUN_UNDER_XVFB@ @TIMINGS@ @ORBIK@ @RESOURCES@ "$@"
