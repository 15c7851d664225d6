#!/usr/bin/env bash
# with_unusual_tmpdir.sh on programs that pass, leave files behind or fail: its exit code, its
# message, and whether the directory it made is gone.
# Usage: with_unusual_tmpdir_test.sh PATH_OF_with_unusual_tmpdir.sh
set -uo pipefail
rig=$1
base=$(mktemp -d "${TMPDIR:-/tmp}/wuXXXXXX") || exit 1
trap 'chmod -R u+rwx "$base"; rm -rf "$base"' EXIT
failures=0

# check NAME EXPECTED_STATUS MESSAGE_PATTERN LEFT(yes|no) PROGRAM...
check() {
  local name=$1 expected=$2 pattern=$3 left=$4 output status
  shift 4
  output=$(TMPDIR=$base "$rig" "$@" 2>&1)
  status=$?
  local remaining
  remaining=$(find "$base" -mindepth 1 -maxdepth 1 -print -quit)
  if [ "$status" -ne "$expected" ]; then
    echo "$name: status $status, expected $expected; output: $output"
    failures=$((failures + 1))
  elif ! [[ $output =~ $pattern ]]; then
    echo "$name: output does not match /$pattern/: $output"
    failures=$((failures + 1))
  elif [ "$left" = yes ] && [ -z "$remaining" ]; then
    echo "$name: the directory of a failed program is gone"
    failures=$((failures + 1))
  elif [ "$left" = no ] && [ -n "$remaining" ]; then
    echo "$name: left $remaining"
    failures=$((failures + 1))
  fi
  chmod -R u+rwx "$base"
  find "$base" -mindepth 1 -delete
}

# The directory given is a fresh one of the caller's TMPDIR, and no DOS name: over eight
# characters, a blank, a byte beyond ASCII.
check "name" 0 '^$' no sh -c '
  case $TMPDIR in "'"$base"'"/*) ;; *) echo "not in the base: $TMPDIR"; exit 1;; esac
  name=${TMPDIR##*/}
  [ ${#name} -gt 12 ] && [ "${name#* }" != "$name" ] && printf %s "$name" | LC_ALL=C grep -q "[^ -~]" ||
    { echo "a plain name: $name"; exit 1; }
  [ -d "$TMPDIR" ] && [ -z "$(ls -A "$TMPDIR")" ] || { echo "not a fresh directory"; exit 1; }'
check "passes" 0 '^$' no true
check "leaves a file" 1 'left this in TMPDIR=[^'$'\n'']*'$'\n''  kept\.txt$' no sh -c 'touch "$TMPDIR/kept.txt"'
check "leaves a read-only tree" 1 $'\n''  ro/inner$' no \
  sh -c 'mkdir -p "$TMPDIR/ro/inner" && chmod 0500 "$TMPDIR/ro/inner" "$TMPDIR/ro"'
check "fails, keeping a case's files" 3 'ended with 3 under TMPDIR=.*, which is kept' yes \
  sh -c 'touch "$TMPDIR/case"; exit 3'
check "fails, keeping nothing" 4 'ended with 4 under TMPDIR=[^,]*$' no sh -c 'exit 4'

[ "$failures" -eq 0 ]
