#!/usr/bin/env bash
# Runs a test program with TMPDIR set to a fresh directory named as a user's temporary
# directory may be named: longer than a DOS name, with blanks and with characters beyond
# ASCII, so that the DOS layer must give it an alias and a shell command must quote it. Fails
# when the program fails (the directory kept when the failed cases kept files there) or when
# it leaves anything in that directory (listed, then removed).
# Usage: with_unusual_tmpdir.sh PROGRAM [ARGS...]
set -uo pipefail
base=${TMPDIR:-/tmp}
dir=$(mktemp -d "$base/Tëmp Dïr XXXXXX") || exit 1
TMPDIR=$dir "$@"
status=$?
if [ "$status" -ne 0 ]; then
  if rmdir "$dir" 2>/dev/null; then
    echo "$1 ended with $status under TMPDIR=$dir"
  else
    echo "$1 ended with $status under TMPDIR=$dir, which is kept"
  fi
  exit "$status"
fi
if [ -n "$(find "$dir" -mindepth 1 -maxdepth 1 -print -quit)" ]; then
  echo "$1 left this in TMPDIR=$dir:"
  find "$dir" -mindepth 1 -printf '  %P\n'
  chmod -R u+rwx "$dir"
  rm -rf "$dir"
  exit 1
fi
rmdir "$dir"
