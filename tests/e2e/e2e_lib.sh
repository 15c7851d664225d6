# What the end-to-end scripts share: an Xvfb display on a number no server holds, the
# programs' windows, keys and text typed into them, screenshots and their pixels, and the
# cleanup of what a script started. A script sources it:
#   . "$(dirname "$0")/../e2e_lib.sh"      (or "$(dirname "$0")/e2e_lib.sh" beside it)
# and sets E2E_SHOTS (where screenshots go) and, when it likes, E2E_KEY_PAUSE (seconds after
# each key, 0.25 unless set). At exit the programs given to e2e_started are killed, the
# directories of e2e_run_directory removed and a server of e2e_start_xvfb stopped.

E2E_KEY_PAUSE=${E2E_KEY_PAUSE:-0.25}
E2E_SHOTS=${E2E_SHOTS:-.}
E2E_PIDS=()
E2E_DIRS=()
E2E_XVFB_PID=""

e2e_cleanup() {
  local pid dir
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for dir in "${E2E_DIRS[@]}"; do rm -rf "$dir"; done
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
}
trap e2e_cleanup EXIT

# Prints "FAILED: MESSAGE", then what the script's e2e_on_fail prints when it has one; exit 1.
e2e_fail() {
  echo "FAILED: $*"
  if declare -F e2e_on_fail >/dev/null; then e2e_on_fail || true; fi
  exit 1
}

# e2e_started PID: a program the script started, killed at exit unless e2e_wait_end saw it end.
e2e_started() { E2E_PIDS+=("$1"); }

# e2e_run_directory NAME: sets E2E_RUN to a fresh directory in the temporary directory, named
# by the first two characters of NAME and six random ones (a valid DOS name, so that entries
# and batch files can name it as it stands), removed at exit. (Not in $(...): the subshell
# would keep the directory from the cleanup.)
e2e_run_directory() {
  E2E_RUN=$(mktemp -d "${TMPDIR:-/tmp}/${1:0:2}XXXXXX")
  E2E_DIRS+=("$E2E_RUN")
}

# A display number that no server holds: no socket, no lock file, no answer. The search starts
# at a random number of 900 to 999 so that tests side by side seldom try the same one.
e2e_free_display() {
  local start n k
  start=$((RANDOM % 100))
  for k in $(seq 0 99); do
    n=$((900 + (start + k) % 100))
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    xdpyinfo -display ":$n" >/dev/null 2>&1 && continue
    echo "$n"
    return 0
  done
  return 1
}

# Starts Xvfb (-noreset: the server does not reset whenever its last client leaves) on a free
# display number, with a screen of E2E_SCREEN (1280x1024x24 unless set), and exports DISPLAY;
# fails when no server starts (a number taken between the check and the start, by a server
# that answers or a lock file that names another process, is left for another, three times at
# most).
e2e_start_xvfb() {
  local n attempt
  for attempt in 1 2 3; do
    n=$(e2e_free_display) || e2e_fail "every display number from 900 to 999 is held"
    Xvfb ":$n" -screen 0 "${E2E_SCREEN:-1280x1024x24}" -noreset -nolisten tcp >/dev/null 2>&1 &
    E2E_XVFB_PID=$!
    for _ in $(seq 1 200); do
      kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        # An answer may come from another test's server that took the number just before
        # ours: the server is ours only when its lock file names our process.
        [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$E2E_XVFB_PID" ] || break
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.02
    done
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
  done
  e2e_fail "Xvfb did not start"
}

# e2e_find_window [PID]: prints the id of a visible window named "Orbik" (of the process PID
# when given), or nothing.
e2e_find_window() {
  if [ -n "${1:-}" ]; then
    xdotool search --onlyvisible --pid "$1" --name '^Orbik$' 2>/dev/null | head -n 1 || true
  else
    xdotool search --onlyvisible --name '^Orbik$' 2>/dev/null | head -n 1 || true
  fi
}

# e2e_start_demo DEMO OUT: starts toolkit_demo DEMO with its output in OUT, waits for its window
# and for the line that places its button, and gives the window the focus. Sets DEMO_PID and
# DEMO_BUTTON_X, DEMO_BUTTON_Y (the button's centre, for e2e_click).
e2e_start_demo() {
  local wid="" _ left top right bottom
  "$1" >"$2" 2>&1 &
  DEMO_PID=$!
  e2e_started "$DEMO_PID"
  for _ in $(seq 1 100); do
    wid=$(e2e_find_window "$DEMO_PID")
    [ -n "$wid" ] && grep -q '^button ' "$2" && break
    sleep 0.05
  done
  [ -n "$wid" ] || e2e_fail "no window"
  e2e_focus "$wid" 100 100
  read -r _ left top right bottom < <(grep '^button ' "$2")
  DEMO_BUTTON_X=$(((left + right) / 2))
  DEMO_BUTTON_Y=$(((top + bottom) / 2))
}

# e2e_wait_window [PID]: prints the window's id once it is mapped; returns 1 after 10 seconds
# without one.
e2e_wait_window() {
  local wid=""
  for _ in $(seq 1 200); do
    wid=$(e2e_find_window "${1:-}")
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.05
  done
  return 1
}

# e2e_focus WID [COLUMN LINE]: sets X, Y, WIDTH, HEIGHT (the window's place and size) and scale
# (host pixels to a screen pixel of the 640 x 480 display), puts the pointer on screen pixel
# COLUMN, LINE (10, 10 unless given) and gives the window the focus.
e2e_focus() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  scale=$((WIDTH / 640))
  local to_x=$((X + ${2:-10} * scale)) to_y=$((Y + ${3:-10} * scale)) at
  # --sync waits for the pointer to move, which it never does when it is there already.
  at=$(xdotool getmouselocation | sed 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/')
  [ "$at" = "$to_x $to_y" ] || xdotool mousemove --sync "$to_x" "$to_y"
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  sleep 0.5
}

# e2e_keys KEY...: each key (xdotool's names: Return, alt+q, ctrl+s), then E2E_KEY_PAUSE.
e2e_keys() {
  local k
  for k in "$@"; do
    xdotool key "$k"
    sleep "$E2E_KEY_PAUSE"
  done
}

# e2e_map_keysyms VALUE...: each keysym (a number: 0x61, 0x10020ac) that no key of the X
# server's keymap gives, unshifted or shifted, is put on a keycode no key uses. Typing then
# never depends on xdotool remapping a spare keycode for the moment of one key press, which a
# busy program reads after the keymap was put back.
e2e_map_keysyms() {
  local map value k spare=() changes=()
  local -A held=()
  map=$(xmodmap -pk) || e2e_fail "cannot read the keymap"
  for value in $(awk '$1 ~ /^[0-9]+$/ && NF > 1 { print $2; if (NF > 3) print $4 }' <<<"$map"); do
    held[$((value))]=1
  done
  mapfile -t spare < <(awk '$1 ~ /^[0-9]+$/ && NF == 1 { print $1 }' <<<"$map")
  for value in "$@"; do
    [ -n "${held[$((value))]:-}" ] && continue
    [ ${#spare[@]} -gt 0 ] || e2e_fail "no free keycode left for keysym $value"
    k=${spare[0]}
    spare=("${spare[@]:1}")
    changes+=(-e "keycode $k = $(printf '0x%x' $((value)))")
    held[$((value))]=1
  done
  [ ${#changes[@]} -eq 0 ] || xmodmap "${changes[@]}" || e2e_fail "cannot change the keymap"
}

# e2e_type TEXT: the characters of TEXT (UTF-8), each as the key of its keysym (put into the
# keymap first, e2e_map_keysyms), then E2E_KEY_PAUSE.
e2e_type() {
  local hex code names=() values=()
  for hex in $(printf '%s' "$1" | iconv -f UTF-8 -t UTF-32BE | od -An -v -tx1 | tr -d ' \n' |
    fold -w 8); do
    code=$((16#$hex))
    names+=("$(printf 'U%04X' "$code")")
    # Latin-1 characters are keysyms of their own value, the others Unicode keysyms.
    values+=($((code < 0x100 ? code : 0x1000000 + code)))
  done
  [ ${#names[@]} -gt 0 ] || return 0
  e2e_map_keysyms "${values[@]}"
  xdotool key --delay 40 "${names[@]}"
  sleep "$E2E_KEY_PAUSE"
}

# e2e_click COLUMN LINE: a left click on screen pixel COLUMN, LINE of the window e2e_focus set.
e2e_click() {
  xdotool mousemove --sync $((X + $1 * scale)) $((Y + $2 * scale))
  sleep 0.1
  xdotool click 1
  sleep 0.3
}

# e2e_shot WID|root NAME: the window (or the whole screen) as E2E_SHOTS/NAME.png; fails when
# none can be taken.
e2e_shot() {
  mkdir -p "$E2E_SHOTS"
  import -window "$1" "$E2E_SHOTS/$2.png" 2>/dev/null || e2e_fail "no screenshot $2"
}

# e2e_pixel NAME COLUMN LINE: the colour of screen pixel COLUMN, LINE (of 640 x 480) in the
# screenshot NAME, as "r,g,b".
e2e_pixel() {
  local file="$E2E_SHOTS/$1.png" size s
  size=$(identify -format '%w' "$file")
  s=$((size / 640))
  convert "$file" -crop "1x1+$(($2 * s))+$(($3 * s))" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n 1
}

# e2e_brightness NAME: the mean brightness of the screenshot NAME, 0 to 100.
e2e_brightness() {
  convert "$E2E_SHOTS/$1.png" -colorspace Gray -format '%[fx:int(100*mean)]' info:
}

# e2e_wait_end PID: waits for the program to end (5 seconds, then as long as it takes) and
# sets E2E_STATUS to its exit code.
e2e_wait_end() {
  local pid=$1 kept=() p
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  E2E_STATUS=0
  wait "$pid" || E2E_STATUS=$?
  for p in "${E2E_PIDS[@]}"; do [ "$p" = "$pid" ] || kept+=("$p"); done
  E2E_PIDS=("${kept[@]}")
}

# e2e_child_window PARENT [OLD]: prints "PID WINDOW" of the first child of the process PARENT
# (orbik under orbik-loop) that has an Orbik window, once it is another process than OLD;
# returns 1 after 10 seconds without one.
e2e_child_window() {
  local parent=$1 old=${2:-} pid wid
  for _ in $(seq 1 200); do
    pid=$(ps -o pid= --ppid "$parent" 2>/dev/null | tr -d ' ' | head -n 1 || true)
    if [ -n "$pid" ] && [ "$pid" != "$old" ]; then
      wid=$(e2e_find_window "$pid")
      [ -n "$wid" ] && { echo "$pid $wid"; return 0; }
    fi
    sleep 0.05
  done
  return 1
}

# e2e_wait_file FILE MESSAGE: waits up to 10 seconds for FILE to be there and not empty;
# fails with MESSAGE when it is not.
e2e_wait_file() {
  for _ in $(seq 1 200); do [ -s "$1" ] && return 0; sleep 0.05; done
  e2e_fail "$2"
}
