#!/usr/bin/env bash
# Keys as the X server's keyboard layout gives them (de, fr, us intl): the characters of the
# AltGr level, and dead keys combined with the next key or with a blank, arrive in
# toolkit_demo's field as their code page 437 bytes (the euro sign, which code page 437 lacks,
# dropped); in orbik AltGr+Q types instead of quitting, while Alt+Q (left Alt, or on the us
# layout the right Alt too) still quits. Every key pressed is a keysym of the layout in use.
# Usage (under run_under_xvfb.sh): keyboard_layouts_e2e.sh DEMO ORBIK ORBIKRES_DAT
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
demo=$1 orbik=$2 orbik_res=$3
E2E_KEY_PAUSE=0.05
e2e_run_directory layouts
run=$E2E_RUN
out="$run/console.txt"
e2e_on_fail() { cat "$out"; }

# layout [variant] | keys (xdotool names) | the field's text, in printf's escapes
cases=(
  "de|ISO_Level3_Shift+q ISO_Level3_Shift+7 ISO_Level3_Shift+8 ISO_Level3_Shift+9
      ISO_Level3_Shift+0 ISO_Level3_Shift+ssharp ISO_Level3_Shift+less ISO_Level3_Shift+plus
      |@{[]}\\\\|~"
  "de|adiaeresis ssharp dead_acute e dead_circumflex e dead_circumflex space dead_acute space
      ISO_Level3_Shift+e ISO_Level3_Shift+m|\x84\xe1\x82\x88^'\xe6"
  "fr|ISO_Level3_Shift+agrave ISO_Level3_Shift+eacute ISO_Level3_Shift+apostrophe
      ISO_Level3_Shift+parenright ISO_Level3_Shift+equal ISO_Level3_Shift+minus eacute
      dead_circumflex e|@~{]}|\x82\x88"
  "us intl|ISO_Level3_Shift+q ISO_Level3_Shift+s dead_acute e dead_circumflex e dead_acute space
      dead_tilde space dead_diaeresis space|\x84\xe1\x82\x88'~\""
)

# e2e_layout LAYOUT [VARIANT]: the X server's keymap becomes that layout.
e2e_layout() {
  setxkbmap -layout "$1" ${2:+-variant "$2"} || e2e_fail "no layout $*"
}

# Fails unless every keysym of the keys KEY... is in the keymap.
held_keys() {
  local map key name
  map=$(xmodmap -pke)
  for key in "$@"; do
    for name in ${key//+/ }; do
      grep -qE "[= ]$name( |$)" <<<"$map" || e2e_fail "$name is no key of the layout"
    done
  done
}

for row in "${cases[@]}"; do
  IFS='|' read -r layout keys expected <<<"$(tr '\n' ' ' <<<"$row")"
  echo "layout $layout: $keys"
  # shellcheck disable=SC2086  # the layout and its variant, the keys: words
  e2e_layout $layout
  # shellcheck disable=SC2086
  held_keys $keys
  e2e_start_demo "$demo" "$out"
  # shellcheck disable=SC2086
  e2e_keys $keys
  e2e_click "$DEMO_BUTTON_X" "$DEMO_BUTTON_Y"
  e2e_wait_end "$DEMO_PID"
  cat "$out"
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "demo ended with $E2E_STATUS"
  expected=${expected%"${expected##*[! ]}"}
  LC_ALL=C grep -qF "$(printf "selected code 1002 event 1005 value 42 text \"$expected\"")" "$out" ||
    e2e_fail "layout $layout: the field does not hold \"$expected\""
done

# orbik: AltGr+Q and AltGr+M type on de, where Alt+Q quits; on us the right Alt is Alt.
cp "$orbik_res" "$run/orbikres.dat"
for row in "de|ISO_Level3_Shift+q ISO_Level3_Shift+m|Alt_L+q" "us|q|Alt_R+q"; do
  IFS='|' read -r layout typed quit <<<"$row"
  e2e_layout "$layout"
  # shellcheck disable=SC2086
  held_keys $typed $quit
  printf 'c5\0\0I\0004\00010\0' >"$run/orbiksys.cfg" # as after a launch: no opening window
  (cd "$run" && exec "$orbik") >"$out" 2>&1 &
  pid=$!
  e2e_started "$pid"
  wid=$(e2e_wait_window "$pid") || e2e_fail "orbik did not open its window"
  e2e_focus "$wid"
  # shellcheck disable=SC2086
  e2e_keys $typed
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || e2e_fail "layout $layout: $typed ended orbik"
  e2e_keys "$quit"
  e2e_wait_end "$pid"
  [ "$E2E_STATUS" -eq 255 ] || e2e_fail "layout $layout: $quit ended orbik with $E2E_STATUS"
  grep -q "Thanks for using Orbik v4.0!" "$out" || e2e_fail "layout $layout: no farewell line"
done
echo "keyboard_layouts_e2e: passed"
