#!/usr/bin/env bash
# How the programs end from outside: the window manager's close (a WM_DELETE_WINDOW message,
# as a close button sends it) is orbik's quit and ocfg4's exit in every state; SIGTERM and
# SIGHUP end either program at once in every state, the data files as they were; and an X
# server that goes away ends either program at once (20 times each), orbik with 255 so that
# orbik-loop stops too, the data files as they were. "At once" is checked against a generous
# bound of 3 seconds; the longest end seen is printed.
# Usage: program_ends_e2e.sh ORBIK OCFG4 ORBIKRES_DAT OCFGRES_DAT WM_CLOSE   (starts its own Xvfb)
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
orbik=$1 ocfg4=$2 orbik_res=$3 ocfg_res=$4 wm_close=$5
E2E_KEY_PAUSE=0.3
e2e_run_directory ends
run=$E2E_RUN
out="$run/console.txt"
e2e_on_fail() { cat "$out"; }
cp "$orbik_res" "$run/orbikres.dat"
cp "$ocfg_res" "$run/ocfgres.dat"
longest=0

# start PROGRAM: a fresh settings record (no opening window), PROGRAM started in the run
# directory and its window focused; sets PID.
start() {
  printf 'c5\0\0I\0004\00010\0' >"$run/orbiksys.cfg"
  : >"$run/orbikdat.cfg"
  cp "$run/orbiksys.cfg" "$run/settings.before"
  (cd "$run" && exec "$1") >"$out" 2>&1 &
  PID=$!
  e2e_started "$PID"
  WID=$(e2e_wait_window "$PID") || e2e_fail "$1 did not open its window"
  e2e_focus "$WID"
}

# ended WHAT: waits for PID to end (3 seconds at most), notes how long it took from FROM (set
# just before what ends it) and sets E2E_STATUS.
ended() {
  local ms
  for _ in $(seq 1 150); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.02
  done
  ms=$(((${EPOCHREALTIME/./} - ${FROM/./}) / 1000))
  kill -0 "$PID" 2>/dev/null && e2e_fail "$1: still running after 3 s"
  [ "$ms" -gt "$longest" ] && longest=$ms
  e2e_wait_end "$PID"
}

# unchanged WHAT: the data files are as the start left them.
unchanged() {
  cmp -s "$run/orbiksys.cfg" "$run/settings.before" || e2e_fail "$1: the settings file changed"
  [ ! -s "$run/orbikdat.cfg" ] || e2e_fail "$1: the entry file changed"
}

e2e_start_xvfb

# The window manager's close: program | keys before it | exit code | console line
closes=(
  "$orbik||255|Thanks for using Orbik v4.0!"
  "$orbik|ctrl+s|255|Thanks for using Orbik v4.0!"
  "$orbik|alt+l|255|Thanks for using Orbik v4.0!"
  "$ocfg4||0|"
  "$ocfg4|alt+a|0|"
)
for row in "${closes[@]}"; do
  IFS='|' read -r program keys code line <<<"$row"
  what="close of $(basename "$program") after '$keys'"
  start "$program"
  [ -z "$keys" ] || e2e_keys "$keys"
  FROM=$EPOCHREALTIME
  "$wm_close" "$WID" || e2e_fail "$what: no WM_DELETE_WINDOW sent"
  ended "$what"
  [ "$E2E_STATUS" -eq "$code" ] || e2e_fail "$what: exit code $E2E_STATUS"
  [ "$(cat "$out")" = "$line" ] || e2e_fail "$what: the console says '$(cat "$out")'"
done

# SIGTERM and SIGHUP: program | keys before it | signal
signals=(
  "$orbik||TERM"
  "$orbik|ctrl+s|HUP"
  "$orbik|alt+l|TERM"
  "$ocfg4||HUP"
  "$ocfg4|alt+a|TERM"
)
for row in "${signals[@]}"; do
  IFS='|' read -r program keys signal <<<"$row"
  what="SIG$signal to $(basename "$program") after '$keys'"
  start "$program"
  [ -z "$keys" ] || e2e_keys "$keys"
  FROM=$EPOCHREALTIME
  kill -s "$signal" "$PID"
  ended "$what"
  [ "$E2E_STATUS" -eq $((128 + $(kill -l "$signal"))) ] || e2e_fail "$what: exit code $E2E_STATUS"
  unchanged "$what"
done
echo "closes and signals: ended within $longest ms at most"

# The X server ends (as when the session is logged out) while the program waits for input.
longest=0
for program in "$orbik" "$ocfg4"; do
  for n in $(seq 1 20); do
    what="X server ended under $(basename "$program"), run $n"
    [ -n "$E2E_XVFB_PID" ] || e2e_start_xvfb
    start "$program"
    sleep 0.2
    FROM=$EPOCHREALTIME
    kill "$E2E_XVFB_PID"
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
    ended "$what"
    expected=0
    [ "$program" = "$orbik" ] && expected=255
    [ "$E2E_STATUS" -eq "$expected" ] || e2e_fail "$what: exit code $E2E_STATUS"
    unchanged "$what"
  done
done
echo "lost X server: ended within $longest ms at most (40 runs)"
echo "program_ends_e2e: passed"
