#!/usr/bin/env bash
# orbik-loop on a real X display, driven from the keyboard as a user would: the opening
# window, the main window, into the sub-menu Tools, the entry Recorder with its password, the
# launch through orlaunch.bat (the test program records that it ran and with what), orbik
# back, the screen blanked with Ctrl+S and woken, the DOS shell (a stand-in for the user's
# shell records that it ran), orbik back again, the entry Chain named in the launch field: a
# batch file with a long name in a directory with a long name (so both by their aliases)
# that passes its arguments on to a program, orbik back once more, and Alt+Q. Screenshots of each step go to
# SCREENSHOT_DIR. Usage (under run_under_xvfb.sh):
#   orbik_loop_e2e.sh ORBIK ORBIK_LOOP ORBIKRES_DAT WRITE_ENTRIES SCREENSHOT_DIR
set -euo pipefail
orbik=$1 loop=$2 resources=$3 write_entries=$4 shots=$5
mkdir -p "$shots"
# A valid DOS name, so the entries below can name it as it stands.
run=$(mktemp -d /tmp/olXXXXXX)
loop_pid=""
cleanup() {
  [ -n "$loop_pid" ] && kill "$loop_pid" 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- console of orbik-loop:"; cat "$run/console.txt" 2>/dev/null || true
  exit 1
}

cp "$orbik" "$run/orbik"
cp "$loop" "$run/orbik-loop"
cp "$resources" "$run/orbikres.dat"
mkdir -p "$run/progs"
cat > "$run/progs/record.exe" <<'PROGRAM'
#!/bin/sh
# Records the directory it runs in and its arguments, one to a line.
{ pwd; for a in "$@"; do printf '%s\n' "$a"; done; } > "$ORBIK_E2E_RECORD"
PROGRAM
chmod +x "$run/progs/record.exe"
export ORBIK_E2E_RECORD="$run/ran.txt"
cat > "$run/shell.sh" <<'SHELL'
#!/bin/sh
pwd > "$ORBIK_E2E_SHELL_RECORD"
SHELL
chmod +x "$run/shell.sh"
export SHELL="$run/shell.sh" ORBIK_E2E_SHELL_RECORD="$run/shell.txt"
mkdir -p "$run/my batches"
printf '@echo off\r\ntally.exe %%2 %%1 %%3\r\n' > "$run/my batches/run both.bat"
cat > "$run/my batches/tally.exe" <<PROGRAM
#!/bin/sh
{ pwd; for a in "\$@"; do printf '%s\n' "\$a"; done; } > "$run/chain.txt"
PROGRAM
chmod +x "$run/my batches/tally.exe"
# As a DOS user types it: upper case, found on the host without regard to case; the long
# names by their aliases, as the file chooser shows them.
dos_run=$(printf '%s' "$run" | tr / '\\' | tr '[:lower:]' '[:upper:]')
"$write_entries" "$run/orbikdat.cfg" <<RECORDS
Tools||||||MAIN|Y
Other|c:|\\|nothing.exe|||MAIN|N
Chain|c:|$dos_run\\MYBATC~1|runbot~1.bat|first second||MAIN|N
Recorder|C:|$dos_run\\PROGS|RECORD.EXE|-x hello|pw|MAIN/TOOLS|N
RECORDS

# The window of the orbik that orbik-loop runs now, once it differs from the process `old`;
# prints "PID WINDOW".
orbik_window() {
  local old=$1 pid wid
  for _ in $(seq 1 200); do
    pid=$(ps -o pid= --ppid "$loop_pid" 2>/dev/null | tr -d ' ' | head -n 1 || true)
    if [ -n "$pid" ] && [ "$pid" != "$old" ]; then
      wid=$(xdotool search --pid "$pid" --name '^Orbik$' 2>/dev/null | head -n 1 || true)
      [ -n "$wid" ] && { echo "$pid $wid"; return 0; }
    fi
    sleep 0.05
  done
  return 1
}
focus() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + 5)) $((Y + 5))
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  sleep 0.3
}
key() { xdotool key --delay 50 "$@"; sleep 0.4; }
shot() { import -window "$1" "$shots/$2" 2>/dev/null || fail "no screenshot $2"; }

(cd "$run" && exec ./orbik-loop) > "$run/console.txt" 2>&1 &
loop_pid=$!

read -r pid wid < <(orbik_window "") || fail "orbik did not open its window"
focus "$wid"
shot "$wid" orbik_e2e_1_opening_window.png
key Return
shot "$wid" orbik_e2e_2_main_window.png
key Return                  # Tools, the first entry, opens the sub-menu
key Return                  # Recorder, the first entry there
shot "$wid" orbik_e2e_3_password_prompt.png
xdotool type --delay 50 pw
key Return

for _ in $(seq 1 200); do [ -s "$run/ran.txt" ] && break; sleep 0.05; done
[ -s "$run/ran.txt" ] || fail "the test program did not run"
read -r pid wid < <(orbik_window "$pid") || fail "orbik did not come back"
focus "$wid"
shot "$wid" orbik_e2e_4_main_window_again.png
key ctrl+s
shot "$wid" orbik_e2e_5_blank_screen_with_logo.png
key a                       # wakes the screen and goes no further
key alt+s                   # the DOS shell

for _ in $(seq 1 200); do [ -s "$run/shell.txt" ] && break; sleep 0.05; done
[ -s "$run/shell.txt" ] || fail "the shell did not run"
read -r pid wid < <(orbik_window "$pid") || fail "orbik did not come back from the shell"
focus "$wid"
key Tab                     # the launch field
xdotool type --delay 50 Chain
key alt+l

for _ in $(seq 1 200); do [ -s "$run/chain.txt" ] && break; sleep 0.05; done
[ -s "$run/chain.txt" ] || fail "the chained batch did not run its program"
read -r pid wid < <(orbik_window "$pid") || fail "orbik did not come back from the batch"
focus "$wid"
shot "$wid" orbik_e2e_6_main_window_after_the_batch.png
key alt+q

for _ in $(seq 1 100); do kill -0 "$loop_pid" 2>/dev/null || break; sleep 0.05; done
status=0
wait "$loop_pid" || status=$?
loop_pid=""
[ "$status" -eq 0 ] || fail "orbik-loop ended with $status"

expected_ran=$(printf '%s\n%s\n%s\n' "$(cd "$run/progs" && pwd -P)" -x hello)
[ "$(cat "$run/ran.txt")" = "$expected_ran" ] || fail "the program ran as: $(cat "$run/ran.txt")"
expected_chain=$(printf '%s\n%s\n%s\n' "$(cd "$run/my batches" && pwd -P)" second first)
[ "$(cat "$run/chain.txt")" = "$expected_chain" ] || fail "the batch ran: $(cat "$run/chain.txt")"
# Each console line on a line of its own: the loop ends the line orbik leaves open.
[ "$(grep -cx 'Loading program, please standby ... ' "$run/console.txt")" -eq 2 ] ||
  fail "no two loading lines of their own"
grep -q 'Orbik v4.0 - DOS SHELL$' "$run/console.txt" || fail "no shell banner"
grep -qx "Type 'EXIT' to return back to Orbik." "$run/console.txt" || fail "no shell banner"
[ "$(cat "$run/shell.txt")" = "$(cd "$run" && pwd -P)" ] || fail "the shell ran in $(cat "$run/shell.txt")"
grep -qx 'Thanks for using Orbik v4.0!' "$run/console.txt" || fail "no closing line of its own"
[ ! -e "$run/orlaunch.bat" ] || fail "orlaunch.bat is left after the quit"
[ "$(od -An -c -j4 -N1 "$run/orbiksys.cfg" | tr -d ' ')" = "L" ] || fail "opener flag not L"
echo "orbik-loop end to end: passed"
