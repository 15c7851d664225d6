#!/usr/bin/env bash
# Runs every benchmark binary of a benchmark build.
set -euo pipefail
build=$1
found=0
while IFS= read -r b; do
  found=1
  echo "== $b"
  "$b"
done < <(find "$build/bench" -type f -executable -name '*_bench' | sort)
[ $found = 1 ] || echo "no benchmarks built yet"
