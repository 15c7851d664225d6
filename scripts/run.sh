#!/usr/bin/env bash
# Lays out the run directory from a build and starts the batch loop there.
set -euo pipefail
build=$1 run=$2
loop="$build/platform/batch/orbik-loop"
if [ ! -x "$loop" ]; then
  echo "Everything that exists is built, but the programs (orbik, ocfg4, orbik-loop) are not built yet."
  exit 0
fi
mkdir -p "$run"
cp "$build/menu/orbik" "$run/orbik"
cp "$build/config/ocfg4" "$run/ocfg4.exe"
cp "$build/resources/orbikres.dat" "$build/resources/ocfgres.dat" "$run/"
cp "$loop" "$run/orbik-loop"
cd "$run" && exec ./orbik-loop
