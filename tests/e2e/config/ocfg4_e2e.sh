#!/usr/bin/env bash
# ocfg4 on a real X display, driven as a user would: add an entry whose program is picked in
# the file chooser on a mapped drive, give it a password, save it with a click, quit; then the
# entry file must hold exactly that record, readable by its owner only. When orbik is given,
# start it, launch that entry with its password, and look at the batch file it writes.
# Usage (under run_under_xvfb.sh): ocfg4_e2e.sh OCFG4 OCFGRES_DAT SCREENSHOT_DIR [ORBIK ORBIKRES_DAT]
set -euo pipefail
. "$(dirname "$0")/../e2e_lib.sh"
ocfg4=$1
resources=$2
E2E_SHOTS=${3:-.}
orbik=${4:-}
orbik_resources=${5:-}
E2E_KEY_PAUSE=0.15
e2e_run_directory ocfg4
run=$E2E_RUN
out="$run/console.txt"
e2e_on_fail() { cat "$out"; }

# The system's directory and a drive D: holding the program.
mkdir -p "$run/system" "$run/disk/GAMES/ARCADE"
cp "$resources" "$run/system/ocfgres.dat"
printf '#!/bin/sh\necho arcade started "$@"\n' >"$run/disk/GAMES/ARCADE/ARCADE.BAT"
chmod +x "$run/disk/GAMES/ARCADE/ARCADE.BAT"
touch "$run/disk/GAMES/ARCADE/README.TXT"
export ORBIK_DRIVES="D=$run/disk"
export XDG_STATE_HOME="$run/state"

cd "$run/system"
"$ocfg4" >"$out" 2>&1 &
pid=$!
e2e_started "$pid"

# The program's window once it is mapped, with the focus.
open_window() {
  local wid
  wid=$(e2e_wait_window) || e2e_fail "no window"
  e2e_focus "$wid"
}
# Waits for the program to end; its exit code must be $1.
wait_end() {
  e2e_wait_end "$pid"
  [ "$E2E_STATUS" -eq "$1" ] || e2e_fail "ended with $E2E_STATUS, not $1"
}
open_window

e2e_shot root ocfg4_1_main
e2e_keys Alt_L+a
e2e_type "Arcade"
e2e_keys Alt_L+f
sleep 0.3
e2e_shot root ocfg4_2_chooser
# Name field -> file list -> directory list -> drive list; D: is the second drive.
e2e_keys Tab Tab Tab Home Down Return
# Back to the directory list: games, then arcade; then the file list: arcade.bat.
e2e_keys shift+Tab Return Down Return shift+Tab
sleep 0.3
e2e_shot root ocfg4_3_arcade
e2e_keys Return
sleep 0.3
e2e_shot root ocfg4_4_taken
# The password, typed twice.
e2e_keys Alt_L+p Alt_L+s
e2e_type "Joy5"
e2e_keys Tab
e2e_type "Joy5"
e2e_keys Return
sleep 0.3
e2e_shot root ocfg4_5_password_set
e2e_keys Return
# Save with a click on the editor's Save button (cells 58-67 of row 8 of the editor's client
# area, which starts 4 pixels inside its border and under the 20-pixel title, at cell 4, 4).
e2e_click $((4 * 8 + 4 + (58 * 8 + 68 * 8) / 2)) $((4 * 24 + 4 + 20 + (8 * 24 + 9 * 24) / 2))
sleep 0.3
e2e_shot root ocfg4_6_saved
e2e_keys Return Alt_L+c
sleep 0.3
e2e_keys Alt_L+q

wait_end 0

entries="$run/system/orbikdat.cfg"
[ "$(stat -c %a "$entries")" = 600 ] || { echo "orbikdat.cfg is not owner-only"; exit 1; }
[ "$(stat -c %s "$entries")" = 266 ] || { echo "orbikdat.cfg does not hold one record"; od -c "$entries"; exit 1; }
# Each field: its value, then NULs to its width (status byte, 36, 3, 65, 13, 41, 11, 94, 2).
field() { dd if="$entries" bs=1 skip="$1" count="$2" 2>/dev/null | tr -d '\0'; }
check() {
  local got
  got=$(field "$1" "$2")
  [ "$got" = "$3" ] || { echo "field at $1: '$got', expected '$3'"; od -c "$entries"; exit 1; }
}
check 0 1 c
check 1 36 Arcade
check 37 3 d:
check 40 65 '\games\arcade'
check 105 13 arcade.bat
check 118 41 ''
check 159 11 Joy5
check 170 94 MAIN
check 264 2 N
echo "ocfg4 e2e: entry saved"

[ -n "$orbik" ] || exit 0
# orbik: past its opening window, the entry list's first item, the password prompt.
cp "$orbik_resources" "$run/system/orbikres.dat"
"$orbik" >"$out" 2>&1 &
pid=$!
e2e_started "$pid"
open_window
e2e_shot root orbik_1_opener
e2e_keys Return
sleep 0.3
e2e_keys Alt_L+e
e2e_shot root orbik_2_entries
e2e_keys Return
sleep 0.3
e2e_shot root orbik_3_password
e2e_type "Joy5"
e2e_keys Return
wait_end 0
expected=$(printf '@echo off\r\nd:\r\ncd\\games\\arcade\r\narcade.bat \r\n' | od -c)
got=$(od -c "$run/system/orlaunch.bat")
[ "$got" = "$expected" ] || { echo "orlaunch.bat:"; echo "$got"; echo "expected:"; echo "$expected"; exit 1; }
echo "orbik e2e: entry launched"
