#!/usr/bin/env bash
# ocfg4 on a real X display, driven as a user would: add an entry whose program is picked in
# the file chooser on a mapped drive, give it a password, save it with a click, quit; then the
# entry file must hold exactly that record, readable by its owner only. When orbik is given,
# start it, launch that entry with its password, and look at the batch file it writes.
# Usage (under run_under_xvfb.sh): ocfg4_e2e.sh OCFG4 OCFGRES_DAT SCREENSHOT_DIR [ORBIK ORBIKRES_DAT]
set -euo pipefail
ocfg4=$1
resources=$2
shots=${3:-.}
orbik=${4:-}
orbik_resources=${5:-}
mkdir -p "$shots"
run=$(mktemp -d)
out="$run/console.txt"
pid=""
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$run"' EXIT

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

# The program's window once it is mapped: its place and scale into X, Y and scale.
wait_window() {
  local wid=""
  for _ in $(seq 1 200); do
    wid=$(xdotool search --onlyvisible --name '^Orbik$' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.05
  done
  [ -n "$wid" ] || { echo "no window"; cat "$out"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$wid")"   # X, Y, WIDTH, HEIGHT
  scale=$((WIDTH / 640))
  xdotool mousemove --sync $((X + 10)) $((Y + 10))
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 0.5
}
# Waits for the program to end; its exit code must be $1.
wait_end() {
  local status=0
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  wait "$pid" || status=$?
  pid=""
  cat "$out"
  [ "$status" -eq "$1" ] || { echo "ended with $status, not $1"; exit 1; }
}
wait_window

shot() { import -window root "$shots/$1.png" 2>/dev/null || true; }
key() { for k in "$@"; do xdotool key "$k"; sleep 0.15; done; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.2; }
# A left click on screen pixel (column, line) of the 640 x 480 display.
click() {
  xdotool mousemove --sync $((X + $1 * scale)) $((Y + $2 * scale))
  sleep 0.1
  xdotool click 1
  sleep 0.3
}

shot ocfg4_1_main
key Alt_L+a
type_text "Arcade"
key Alt_L+f
sleep 0.3
shot ocfg4_2_chooser
# Name field -> file list -> directory list -> drive list; D: is the second drive.
key Tab Tab Tab Home Down Return
# Back to the directory list: games, then arcade; then the file list: arcade.bat.
key shift+Tab Return Down Return shift+Tab
sleep 0.3
shot ocfg4_3_arcade
key Return
sleep 0.3
shot ocfg4_4_taken
# The password, typed twice.
key Alt_L+p Alt_L+s
type_text "Joy5"
key Tab
type_text "Joy5"
key Return
sleep 0.3
shot ocfg4_5_password_set
key Return
# Save with a click on the editor's Save button (cells 58-67 of row 8 of the editor's client
# area, which starts 4 pixels inside its border and under the 20-pixel title, at cell 4, 4).
click $((4 * 8 + 4 + (58 * 8 + 68 * 8) / 2)) $((4 * 24 + 4 + 20 + (8 * 24 + 9 * 24) / 2))
sleep 0.3
shot ocfg4_6_saved
key Return Alt_L+c
sleep 0.3
key Alt_L+q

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
wait_window
shot orbik_1_opener
key Return
sleep 0.3
key Alt_L+e
shot orbik_2_entries
key Return
sleep 0.3
shot orbik_3_password
type_text "Joy5"
key Return
wait_end 0
expected=$(printf '@echo off\r\nd:\r\ncd\\games\\arcade\r\narcade.bat \r\n' | od -c)
got=$(od -c "$run/system/orlaunch.bat")
[ "$got" = "$expected" ] || { echo "orlaunch.bat:"; echo "$got"; echo "expected:"; echo "$expected"; exit 1; }
echo "orbik e2e: entry launched"
