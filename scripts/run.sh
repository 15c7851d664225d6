#!/usr/bin/env bash
# Lays out the run directory from a build and starts the batch loop there. The programs and
# resource files are replaced by the build's; the data files of earlier runs stay.
set -euo pipefail
build=$1 run=$2
mkdir -p "$run"
cp "$build/menu/orbik" "$run/orbik"
cp "$build/platform/batch/orbik-loop" "$run/orbik-loop"
cp "$build/config/ocfg4" "$run/ocfg4.exe"
cp "$build/resources/orbikres.dat" "$build/resources/ocfgres.dat" "$run/"
cd "$run" && exec ./orbik-loop
