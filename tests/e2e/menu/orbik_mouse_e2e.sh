#!/usr/bin/env bash
# orbik on a real X display with the mouse alone, and both programs without a loadable main
# window. A plain move of the host pointer wakes the blanked screen (Ctrl+S) and restores the
# main window; the pointer the program draws goes when the host's pointer leaves the window.
# With "orbikres.dat" or "ocfgres.dat" missing or of another program, the program closes its
# window, prints one line naming the file and ends (orbik 255, ocfg4 0). Screenshots go to
# SCREENSHOT_DIR. Usage (under run_under_xvfb.sh):
#   orbik_mouse_e2e.sh ORBIK ORBIKRES_DAT OCFG4 OCFGRES_DAT SCREENSHOT_DIR
set -euo pipefail
. "$(dirname "$0")/../e2e_lib.sh"
orbik=$1 orbik_res=$2 ocfg4=$3 ocfg_res=$4 E2E_SHOTS=$5
e2e_run_directory orbik_mouse
run=$E2E_RUN

# ---- A main window that cannot be loaded ----
# expect_fault PROGRAM RESOURCE_NAME FILE_OR_EMPTY EXIT LINE
expect_fault() {
  local program=$1 name=$2 file=$3 expected=$4 line=$5 dir status
  dir=$(mktemp -d "$run/fault.XXXXXX")
  [ -n "$file" ] && cp "$file" "$dir/$name"
  status=0
  (cd "$dir" && exec timeout 10 "$program") > "$dir/console.txt" 2>&1 || status=$?
  [ "$status" -ne 124 ] || e2e_fail "$(basename "$program") with $name ${file:+of another program }kept running"
  [ "$status" -eq "$expected" ] || e2e_fail "$(basename "$program") ended with $status"
  [ "$(cat "$dir/console.txt")" = "$line" ] || e2e_fail "$(basename "$program") printed: $(cat "$dir/console.txt")"
}
expect_fault "$orbik" orbikres.dat "" 255 "orbikres.dat is missing."
expect_fault "$orbik" orbikres.dat "$ocfg_res" 255 \
  "orbikres.dat holds no readable window ORBIK_MAIN_WINDOW."
expect_fault "$ocfg4" ocfgres.dat "" 0 "ocfgres.dat is missing."
expect_fault "$ocfg4" ocfgres.dat "$orbik_res" 0 \
  "ocfgres.dat holds no readable window OCFG_MAIN_WINDOW."
xdotool search --name '^Orbik$' >/dev/null 2>&1 && e2e_fail "a window is left open"

# ---- The mouse ----
cp "$orbik_res" "$run/orbikres.dat"
# Settings as after a launch: no opening window.
printf 'c5\0\0I\0004\00010\0' > "$run/orbiksys.cfg"
(cd "$run" && exec "$orbik") > "$run/console.txt" 2>&1 &
pid=$!
e2e_started "$pid"
wid=$(e2e_wait_window "$pid") || e2e_fail "orbik did not open its window"
e2e_focus "$wid" 300 200
shot() { sleep 0.4; e2e_shot "$wid" "$1"; }
shot orbik_mouse_1_main_window
xdotool key ctrl+s
shot orbik_mouse_2_blank
[ "$(e2e_brightness orbik_mouse_2_blank)" -lt 10 ] || e2e_fail "Ctrl+S did not blank the screen"
# A plain move, no button, no key: the main window is back.
xdotool mousemove --sync $((X + 310 * scale)) $((Y + 210 * scale))
shot orbik_mouse_3_woken_by_a_move
[ "$(e2e_brightness orbik_mouse_3_woken_by_a_move)" -gt 30 ] || e2e_fail "a mouse move did not wake the screen"

# The program's pointer: in the window at its left edge, then out of the window to the left.
# What stays drawn at the edge must be what the screen shows with the pointer far from it.
edge_x=$((X + 2 * scale)) edge_y=$((Y + 300 * scale))
xdotool mousemove --sync $((X + 400 * scale)) $((Y + 100 * scale))
shot orbik_mouse_4_pointer_far
xdotool mousemove --sync "$edge_x" "$edge_y"
shot orbik_mouse_5_pointer_at_the_edge
xdotool mousemove --sync $((X > 40 ? X - 30 : 0)) "$edge_y"
shot orbik_mouse_6_pointer_outside
crop() { convert "$E2E_SHOTS/$1.png" -crop "$((24 * scale))x$((24 * scale))+0+$((300 * scale))" +repage rgb:-; }
[ "$(crop orbik_mouse_5_pointer_at_the_edge | md5sum)" != "$(crop orbik_mouse_4_pointer_far | md5sum)" ] ||
  e2e_fail "no pointer drawn at the edge"
[ "$(crop orbik_mouse_6_pointer_outside | md5sum)" = "$(crop orbik_mouse_4_pointer_far | md5sum)" ] ||
  e2e_fail "the pointer stays drawn at the edge with the host pointer outside the window"

kill "$pid"
e2e_wait_end "$pid"
echo "orbik mouse and main-window faults end to end: passed"
