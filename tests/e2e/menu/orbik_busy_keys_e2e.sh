#!/usr/bin/env bash
# Keys typed while orbik is busy keep their shift state: with 30,000 entries in MAIN, Alt+Q
# pressed and released the moment the window appears (before the list is filled) still quits,
# although Alt is up again by the time orbik takes the keys. Usage (under run_under_xvfb.sh):
#   orbik_busy_keys_e2e.sh ORBIK ORBIKRES_DAT WRITE_ENTRIES
set -euo pipefail
. "$(dirname "$0")/../e2e_lib.sh"
orbik=$1 orbik_res=$2 write_entries=$3
e2e_run_directory busy_keys
run=$E2E_RUN

cp "$orbik_res" "$run/orbikres.dat"
printf 'c5\0\0I\0004\00010\0' > "$run/orbiksys.cfg"   # as after a launch: no opening window
seq 1 30000 | sed 's/.*/Program entry &|c:|\\usr\\bin|true|||MAIN|N/' |
  "$write_entries" "$run/orbikdat.cfg" || e2e_fail "cannot write the entries"

(cd "$run" && exec "$orbik") > "$run/console.txt" 2>&1 &
pid=$!
e2e_started "$pid"
wid=""
for _ in $(seq 1 1000); do   # polled closely: the key must come while the list is filled
  wid=$(e2e_find_window "$pid")
  [ -n "$wid" ] && break
  sleep 0.01
done
[ -n "$wid" ] || e2e_fail "orbik did not open its window"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key alt+q

for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && e2e_fail "orbik did not answer Alt+Q typed while it filled its list"
e2e_wait_end "$pid"
[ "$E2E_STATUS" -eq 255 ] || e2e_fail "orbik ended with $E2E_STATUS"
echo "orbik_busy_keys_e2e: passed"
