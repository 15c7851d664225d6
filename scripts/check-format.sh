#!/usr/bin/env bash
# Lists the tracked C++ files that clang-format would change and fails when there is one.
# usage: check-format.sh [clang-format binary]   (default clang-format-$LLVM_VERSION or -14: the
# layout .clang-format gives depends on the formatter's version)
set -euo pipefail
format=${1:-clang-format-${LLVM_VERSION:-14}}
cd "$(dirname "$0")/.."
unformatted=0
while IFS= read -r -d '' file; do
  if ! "$format" --style=file "$file" | cmp -s - "$file"; then
    echo "$file"
    unformatted=$((unformatted + 1))
  fi
done < <(git ls-files -z -- '*.cpp' '*.h')
if [ $unformatted -gt 0 ]; then
  echo "$unformatted files are not formatted; run: $format -i FILE..." >&2
  exit 1
fi
