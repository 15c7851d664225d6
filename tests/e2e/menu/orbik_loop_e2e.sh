#!/usr/bin/env bash
# orbik-loop on a real X display, driven from the keyboard as a user would: the opening
# window, the main window, into the sub-menu Tools, the entry Recorder with its password, the
# launch through orlaunch.bat (the test program records that it ran and with what), orbik
# back, the screen blanked with Ctrl+S and woken, the DOS shell (a stand-in for the user's
# shell records that it ran), orbik back again, the entry Chain named in the launch field: a
# batch file with a long name in a directory with a long name (so both by their aliases)
# that passes its arguments on to a program, orbik back once more, and Alt+Q. Screenshots of each step go to
# SCREENSHOT_DIR. Usage (under run_under_xvfb.sh):
#   orbik_loop_e2e.sh ORBIK ORBIK_LOOP ORBIKRES_DAT WRITE_ENTRIES DOS_DIRECTORY SCREENSHOT_DIR
set -euo pipefail
. "$(dirname "$0")/../e2e_lib.sh"
orbik=$1 loop=$2 resources=$3 write_entries=$4 dos_directory=$5 E2E_SHOTS=$6
E2E_KEY_PAUSE=0.4
# A valid DOS name, so the entries below can name it as it stands.
e2e_run_directory orbik_loop
run=$E2E_RUN
e2e_on_fail() {
  echo "--- console of orbik-loop:"; cat "$run/console.txt" 2>/dev/null || true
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
# The run directory as the DOS layer names it (a temporary directory with a long name by its
# alias), typed as a DOS user types it: upper case, found on the host without regard to case;
# the long names by their aliases, as the file chooser shows them.
dos_run=$("$dos_directory" "$run" | tr '[:lower:]' '[:upper:]')
dos_run=${dos_run#C:}
"$write_entries" "$run/orbikdat.cfg" <<RECORDS
Tools||||||MAIN|Y
Other|c:|\\|nothing.exe|||MAIN|N
Chain|c:|$dos_run\\MYB~YLZC|run~lldw.bat|first second||MAIN|N
Recorder|C:|$dos_run\\PROGS|RECORD.EXE|-x hello|pw|MAIN/TOOLS|N
RECORDS

(cd "$run" && exec ./orbik-loop) > "$run/console.txt" 2>&1 &
loop_pid=$!
e2e_started "$loop_pid"

read -r pid wid < <(e2e_child_window "$loop_pid") || e2e_fail "orbik did not open its window"
e2e_focus "$wid"
e2e_shot "$wid" orbik_e2e_1_opening_window
e2e_keys Return
e2e_shot "$wid" orbik_e2e_2_main_window
e2e_keys Return                  # Tools, the first entry, opens the sub-menu
e2e_keys Return                  # Recorder, the first entry there
e2e_shot "$wid" orbik_e2e_3_password_prompt
e2e_type pw
e2e_keys Return

e2e_wait_file "$run/ran.txt" "the test program did not run"
read -r pid wid < <(e2e_child_window "$loop_pid" "$pid") || e2e_fail "orbik did not come back"
e2e_focus "$wid"
e2e_shot "$wid" orbik_e2e_4_main_window_again
e2e_keys ctrl+s
e2e_shot "$wid" orbik_e2e_5_blank_screen_with_logo
e2e_keys a                       # wakes the screen and goes no further
e2e_keys alt+s                   # the DOS shell

e2e_wait_file "$run/shell.txt" "the shell did not run"
read -r pid wid < <(e2e_child_window "$loop_pid" "$pid") || e2e_fail "orbik did not come back from the shell"
e2e_focus "$wid"
e2e_keys Tab                     # the launch field
e2e_type Chain
e2e_keys alt+l

e2e_wait_file "$run/chain.txt" "the chained batch did not run its program"
read -r pid wid < <(e2e_child_window "$loop_pid" "$pid") || e2e_fail "orbik did not come back from the batch"
e2e_focus "$wid"
e2e_shot "$wid" orbik_e2e_6_main_window_after_the_batch
e2e_keys alt+q

e2e_wait_end "$loop_pid"
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "orbik-loop ended with $E2E_STATUS"

expected_ran=$(printf '%s\n%s\n%s\n' "$(cd "$run/progs" && pwd -P)" -x hello)
[ "$(cat "$run/ran.txt")" = "$expected_ran" ] || e2e_fail "the program ran as: $(cat "$run/ran.txt")"
expected_chain=$(printf '%s\n%s\n%s\n' "$(cd "$run/my batches" && pwd -P)" second first)
[ "$(cat "$run/chain.txt")" = "$expected_chain" ] || e2e_fail "the batch ran: $(cat "$run/chain.txt")"
# Each console line on a line of its own: the loop ends the line orbik leaves open.
[ "$(grep -cx 'Loading program, please standby ... ' "$run/console.txt")" -eq 2 ] ||
  e2e_fail "no two loading lines of their own"
grep -q 'Orbik v4.0 - DOS SHELL$' "$run/console.txt" || e2e_fail "no shell banner"
grep -qx "Type 'EXIT' to return back to Orbik." "$run/console.txt" || e2e_fail "no shell banner"
[ "$(cat "$run/shell.txt")" = "$(cd "$run" && pwd -P)" ] || e2e_fail "the shell ran in $(cat "$run/shell.txt")"
grep -qx 'Thanks for using Orbik v4.0!' "$run/console.txt" || e2e_fail "no closing line of its own"
[ ! -e "$run/orlaunch.bat" ] || e2e_fail "orlaunch.bat is left after the quit"
[ "$(od -An -c -j4 -N1 "$run/orbiksys.cfg" | tr -d ' ')" = "L" ] || e2e_fail "opener flag not L"
echo "orbik-loop end to end: passed"
