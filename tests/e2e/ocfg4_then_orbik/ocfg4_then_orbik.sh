#!/usr/bin/env bash
# As a user would, under X: in ocfg4 make the sub-menu Games, add the entry Tetris into it,
# sort, set the blank delay to 1 minute and colour scheme 3, quit; then, when orbik is given,
# start it and see the sub-menu, the entry, the colours of scheme 3, and the screen blanked
# with the logo by Ctrl+S (the blank delay itself is the program tests' matter, on a virtual
# clock). Screenshots go to SHOTS.
# Usage (under run_under_xvfb.sh): ocfg4_then_orbik.sh OCFG4 OCFGRES ORBIK|- ORBIKRES|- SHOTS
set -euo pipefail
. "$(dirname "$0")/../e2e_lib.sh"
ocfg4=$1
ocfgres=$2
orbik=$3
orbikres=$4
E2E_SHOTS=$5

e2e_run_directory ocfg4_then_orbik
run=$E2E_RUN
export XDG_STATE_HOME="$run/state"
cp "$ocfgres" "$run/ocfgres.dat"
[ "$orbikres" != "-" ] && cp "$orbikres" "$run/orbikres.dat"
# The settings record as the menu program writes it at its first start: 5, L, 4, 10.
printf 'c5\0\0L\0004\00010\0' >"$run/orbiksys.cfg"
: >"$run/tetris.exe"
cd "$run"

# The value of a record field: its bytes up to the first NUL.
field() { dd if="$1" bs=1 skip="$2" count="$3" 2>/dev/null | tr '\0' '\n' | head -n 1; }

# ---- ocfg4 ----
"$ocfg4" >"$run/ocfg4.out" 2>&1 &
pid=$!
e2e_started "$pid"
wid=$(e2e_wait_window) || e2e_fail "no window of ocfg4"
e2e_focus "$wid"
e2e_shot "$wid" ocfg4_main

# A sub-menu Games under MAIN; it becomes the current menu.
e2e_keys alt+m alt+n
e2e_type "Games"
e2e_shot "$wid" ocfg4_new_menu
e2e_keys Return
e2e_shot "$wid" ocfg4_new_menu_made
e2e_keys Return

# The entry Tetris, added into the current menu MAIN/GAMES.
e2e_keys alt+a
e2e_type "Tetris"
e2e_keys Tab
e2e_type "c:"
e2e_keys Tab
e2e_type "$(echo "$run" | tr '/' '\\')"
e2e_keys Tab
e2e_type "tetris.exe"
e2e_shot "$wid" ocfg4_entry
e2e_keys alt+v Return alt+c

# Sort by description, A to Z (Alt+1), and confirm the message.
e2e_keys alt+o
e2e_shot "$wid" ocfg4_sort
e2e_keys alt+1 Return

# The blank delay 1 minute; the time and date stay as shown.
e2e_keys alt+y alt+b End BackSpace BackSpace
e2e_type "1"
e2e_shot "$wid" ocfg4_system
e2e_keys alt+s Return

# Colour scheme 3 (Alt+3), shown at once, then saved.
e2e_keys alt+c alt+3
e2e_shot "$wid" ocfg4_scheme3
e2e_keys alt+s

e2e_keys alt+q
e2e_wait_end "$pid"
[ "$E2E_STATUS" -eq 0 ] || { cat "$run/ocfg4.out"; e2e_fail "ocfg4 ended with $E2E_STATUS"; }

# What the menu program will read.
[ "$(field orbiksys.cfg 1 3)" = "3" ] || e2e_fail "scheme: $(field orbiksys.cfg 1 3)"
[ "$(field orbiksys.cfg 6 2)" = "1" ] || e2e_fail "blank delay: $(field orbiksys.cfg 6 2)"
[ "$(field orbiksys.cfg 8 3)" = "10" ] || e2e_fail "logo interval: $(field orbiksys.cfg 8 3)"
[ "$(stat -c %s orbikdat.cfg)" -eq 532 ] || e2e_fail "orbikdat.cfg holds $(stat -c %s orbikdat.cfg) bytes"
[ "$(field orbikdat.cfg 1 36)" = "Games" ] || e2e_fail "record 1: $(field orbikdat.cfg 1 36)"
[ "$(field orbikdat.cfg 170 94)" = "MAIN" ] || e2e_fail "record 1 menu: $(field orbikdat.cfg 170 94)"
[ "$(field orbikdat.cfg 264 2)" = "Y" ] || e2e_fail "record 1 is no menu"
[ "$(field orbikdat.cfg 267 36)" = "Tetris" ] || e2e_fail "record 2: $(field orbikdat.cfg 267 36)"
[ "$(field orbikdat.cfg 436 94)" = "MAIN/GAMES" ] || e2e_fail "record 2 menu: $(field orbikdat.cfg 436 94)"
[ "$(field orbikdat.cfg 371 13)" = "tetris.exe" ] || e2e_fail "record 2 file: $(field orbikdat.cfg 371 13)"
echo "ocfg4: sub-menu, entry, sort, blank delay and scheme stored"

[ "$orbik" = "-" ] && { echo "orbik not built: its half is left out"; exit 0; }

# ---- orbik ----
"$orbik" >"$run/orbik.out" 2>&1 &
pid=$!
e2e_started "$pid"
wid=$(e2e_wait_window) || e2e_fail "no window of orbik"
e2e_focus "$wid"
sleep 0.5
e2e_shot "$wid" orbik_start
# The opening window first (settings field 2 is still "L"); its OK has the focus.
e2e_keys Return
e2e_shot "$wid" orbik_main
# MAIN lists the sub-menu Games; walking into it lists Tetris.
e2e_keys alt+e Return
sleep 0.5
e2e_shot "$wid" orbik_games

# Scheme 3: a blue title bar (1), the window's inside a checkerboard of light grey and white
# (7 and 15); scheme 5, the default, would give a red title bar.
[ "$(e2e_pixel orbik_games 100 5)" = "0,0,170" ] || e2e_fail "title bar $(e2e_pixel orbik_games 100 5)"
inside="$(e2e_pixel orbik_games 8 460) $(e2e_pixel orbik_games 9 460)"
case "$inside" in
  "170,170,170 255,255,255" | "255,255,255 170,170,170") ;;
  *) e2e_fail "window inside $inside" ;;
esac
echo "orbik: the sub-menu Games holds Tetris, in scheme 3"

# Ctrl+S blanks the screen at once and shows the logo.
e2e_keys ctrl+s
sleep 0.5
e2e_shot "$wid" orbik_blank
[ "$(e2e_brightness orbik_blank)" -lt 10 ] || e2e_fail "the screen is not blank ($(e2e_brightness orbik_blank) of 100)"
[ "$(e2e_pixel orbik_blank 0 0)" = "0,0,0" ] || e2e_fail "blank screen corner $(e2e_pixel orbik_blank 0 0)"
echo "orbik: blank with Ctrl+S"

# A key wakes it; quit ends it with 255.
e2e_keys space
sleep 0.5
e2e_shot "$wid" orbik_awake
e2e_keys alt+q
e2e_wait_end "$pid"
[ "$E2E_STATUS" -eq 255 ] || { cat "$run/orbik.out"; e2e_fail "orbik ended with $E2E_STATUS"; }
echo "orbik: quit"
