#!/usr/bin/env bash
# As a user would, under X: in ocfg4 make the sub-menu Games, add the entry Tetris into it,
# sort, set the blank delay to 1 minute and colour scheme 3, quit; then, when orbik is given,
# start it and see the sub-menu, the entry, the colours of scheme 3, and the screen blanked
# with the logo after one minute without input. Screenshots go to SHOTS.
# Usage (under run_under_xvfb.sh): ocfg4_then_orbik.sh OCFG4 OCFGRES ORBIK|- ORBIKRES|- SHOTS
set -euo pipefail
ocfg4=$1
ocfgres=$2
orbik=$3
orbikres=$4
shots=$5
mkdir -p "$shots"

run=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$run"' EXIT
export XDG_STATE_HOME="$run/state"
cp "$ocfgres" "$run/ocfgres.dat"
[ "$orbikres" != "-" ] && cp "$orbikres" "$run/orbikres.dat"
# The settings record as the menu program writes it at its first start: 5, L, 4, 10.
printf 'c5\0\0L\0004\00010\0' >"$run/orbiksys.cfg"
: >"$run/tetris.exe"
cd "$run"

fail() { echo "FAIL: $*"; exit 1; }

# The program's window, once it is mapped.
wait_window() {
  local wid=""
  for _ in $(seq 1 200); do
    wid=$(xdotool search --onlyvisible --name '^Orbik' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.05
  done
  [ -n "$wid" ] || fail "no window"
  echo "$wid"
}

# Keys to the program's window, each followed by time to draw.
keys() {
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.25
  done
}
type_text() {
  xdotool type --delay 30 "$1"
  sleep 0.25
}
shot() { import -window "$wid" "$shots/$1.png" 2>/dev/null || true; }

# The value of a record field: its bytes up to the first NUL.
field() { dd if="$1" bs=1 skip="$2" count="$3" 2>/dev/null | tr '\0' '\n' | head -n 1; }

# The colour index of the screen pixel X, Y (of 640 x 480) in a screenshot, as "r,g,b".
pixel() {
  local size scale
  size=$(identify -format '%w' "$1")
  scale=$((size / 640))
  convert "$1" -crop "1x1+$(($2 * scale))+$(($3 * scale))" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n 1
}

# ---- ocfg4 ----
"$ocfg4" >"$run/ocfg4.out" 2>&1 &
pid=$!
wid=$(wait_window)
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.5
shot ocfg4_main

# A sub-menu Games under MAIN; it becomes the current menu.
keys alt+m alt+n
type_text "Games"
shot ocfg4_new_menu
keys Return
shot ocfg4_new_menu_made
keys Return

# The entry Tetris, added into the current menu MAIN/GAMES.
keys alt+a
type_text "Tetris"
keys Tab
type_text "c:"
keys Tab
type_text "$(echo "$run" | tr '/' '\\')"
keys Tab
type_text "tetris.exe"
shot ocfg4_entry
keys alt+v Return alt+c

# Sort by description, A to Z (Alt+1), and confirm the message.
keys alt+o
shot ocfg4_sort
keys alt+1 Return

# The blank delay 1 minute; the time and date stay as shown.
keys alt+y alt+b End BackSpace BackSpace
type_text "1"
shot ocfg4_system
keys alt+s Return

# Colour scheme 3 (Alt+3), shown at once, then saved.
keys alt+c alt+3
shot ocfg4_scheme3
keys alt+s

keys alt+q
status=0
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || { cat "$run/ocfg4.out"; fail "ocfg4 ended with $status"; }

# What the menu program will read.
[ "$(field orbiksys.cfg 1 3)" = "3" ] || fail "scheme: $(field orbiksys.cfg 1 3)"
[ "$(field orbiksys.cfg 6 2)" = "1" ] || fail "blank delay: $(field orbiksys.cfg 6 2)"
[ "$(field orbiksys.cfg 8 3)" = "10" ] || fail "logo interval: $(field orbiksys.cfg 8 3)"
[ "$(stat -c %s orbikdat.cfg)" -eq 532 ] || fail "orbikdat.cfg holds $(stat -c %s orbikdat.cfg) bytes"
[ "$(field orbikdat.cfg 1 36)" = "Games" ] || fail "record 1: $(field orbikdat.cfg 1 36)"
[ "$(field orbikdat.cfg 170 94)" = "MAIN" ] || fail "record 1 menu: $(field orbikdat.cfg 170 94)"
[ "$(field orbikdat.cfg 264 2)" = "Y" ] || fail "record 1 is no menu"
[ "$(field orbikdat.cfg 267 36)" = "Tetris" ] || fail "record 2: $(field orbikdat.cfg 267 36)"
[ "$(field orbikdat.cfg 436 94)" = "MAIN/GAMES" ] || fail "record 2 menu: $(field orbikdat.cfg 436 94)"
[ "$(field orbikdat.cfg 371 13)" = "tetris.exe" ] || fail "record 2 file: $(field orbikdat.cfg 371 13)"
echo "ocfg4: sub-menu, entry, sort, blank delay and scheme stored"

[ "$orbik" = "-" ] && { echo "orbik not built: its half is left out"; exit 0; }

# ---- orbik ----
"$orbik" >"$run/orbik.out" 2>&1 &
pid=$!
wid=$(wait_window)
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 1
shot orbik_start
# The opening window first (settings field 2 is still "L"); its OK has the focus.
keys Return
shot orbik_main
# MAIN lists the sub-menu Games; walking into it lists Tetris.
keys alt+e Return
sleep 0.5
shot orbik_games
[ -s "$shots/orbik_games.png" ] || fail "no screenshot of orbik"

# Scheme 3: a blue title bar (1), the window's inside a checkerboard of light grey and white
# (7 and 15); scheme 5, the default, would give a red title bar.
[ "$(pixel "$shots/orbik_games.png" 100 5)" = "0,0,170" ] || fail "title bar $(pixel "$shots/orbik_games.png" 100 5)"
inside="$(pixel "$shots/orbik_games.png" 8 460) $(pixel "$shots/orbik_games.png" 9 460)"
case "$inside" in
  "170,170,170 255,255,255" | "255,255,255 170,170,170") ;;
  *) fail "window inside $inside" ;;
esac
echo "orbik: the sub-menu Games holds Tetris, in scheme 3"

# One minute without input blanks the screen and shows the logo.
sleep 65
shot orbik_blank
mean=$(convert "$shots/orbik_blank.png" -colorspace Gray -format '%[fx:mean]' info:)
awk -v m="$mean" 'BEGIN { exit !(m < 0.1) }' || fail "the screen is not blank (mean $mean)"
[ "$(pixel "$shots/orbik_blank.png" 0 0)" = "0,0,0" ] || fail "blank screen corner $(pixel "$shots/orbik_blank.png" 0 0)"
echo "orbik: blank after one minute"

# A key wakes it; quit ends it with 255.
keys space
sleep 0.5
shot orbik_awake
keys alt+q
status=0
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
wait "$pid" || status=$?
pid=""
[ "$status" -eq 255 ] || { cat "$run/orbik.out"; fail "orbik ended with $status"; }
echo "orbik: quit"
