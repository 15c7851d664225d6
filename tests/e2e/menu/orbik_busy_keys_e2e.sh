#!/usr/bin/env bash
# Keys typed while orbik is busy keep their shift state: with 30,000 entries in MAIN, Alt+Q
# pressed and released the moment the window appears (before the list is filled) still quits,
# although Alt is up again by the time orbik takes the keys. Usage (under run_under_xvfb.sh):
#   orbik_busy_keys_e2e.sh ORBIK ORBIKRES_DAT WRITE_ENTRIES
set -euo pipefail
orbik=$1 orbik_res=$2 write_entries=$3
run=$(mktemp -d /tmp/okeysXXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

cp "$orbik_res" "$run/orbikres.dat"
printf 'c5\0\0I\0004\00010\0' > "$run/orbiksys.cfg"   # as after a launch: no opening window
seq 1 30000 | sed 's/.*/Program entry &|c:|\\usr\\bin|true|||MAIN|N/' |
  "$write_entries" "$run/orbikdat.cfg" || fail "cannot write the entries"

(cd "$run" && exec "$orbik") > "$run/console.txt" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 1000); do
  wid=$(xdotool search --pid "$pid" --name '^Orbik$' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  sleep 0.01
done
[ -n "$wid" ] || fail "orbik did not open its window"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key alt+q

for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fail "orbik did not answer Alt+Q typed while it filled its list"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 255 ] || fail "orbik ended with $status"
echo "orbik_busy_keys_e2e: passed"
