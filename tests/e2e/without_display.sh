#!/usr/bin/env bash
# Both programs where no display server shows their window: DISPLAY unset, and DISPLAY naming a
# display that no server holds, with SDL_VIDEODRIVER unset (SDL would pick a driver that draws
# into memory). Each prints the VGA message and ends (orbik with 255, ocfg4 with 0) instead of
# running unseen; orbik leaves only its settings file with the default record, ocfg4 only an
# empty settings file.
# Usage: without_display.sh ORBIK OCFG4
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
orbik=$1 ocfg4=$2
unset SDL_VIDEODRIVER WAYLAND_DISPLAY DISPLAY
e2e_run_directory no_display
run=$E2E_RUN

no_server=:$(e2e_free_display) || e2e_fail "every display number from 900 to 999 is held"

vga=$(printf '\n  Orbik v4.0 requires a VGA color card to run ...\n\nx')
vga=${vga%x}
default_settings=$(printf 'c5\0\0L\0004\00010\0' | od -An -tx1 | tr -d ' \n')

# check PROGRAM EXPECTED_EXIT DISPLAY_VALUE ("" for unset)
check() {
  local program=$1 expected=$2 where=$3 dir status
  dir="$run/$(basename "$program")-${where:-unset}"
  mkdir -p "$dir"
  status=0
  if [ -n "$where" ]; then
    (cd "$dir" && DISPLAY=$where exec timeout 10 "$program") > "$run/console" || status=$?
  else
    (cd "$dir" && exec timeout 10 "$program") > "$run/console" || status=$?
  fi
  local what="$(basename "$program") with DISPLAY=${where:-(unset)}"
  [ "$status" -ne 124 ] || e2e_fail "$what did not end"
  [ "$status" -eq "$expected" ] || e2e_fail "$what ended with $status"
  [ "$(cat "$run/console"; echo x)" = "${vga}x" ] || e2e_fail "$what printed: $(cat "$run/console")"
  [ "$(ls -A "$dir")" = "orbiksys.cfg" ] || e2e_fail "$what left: $(ls -A "$dir" | tr '\n' ' ')"
}

for where in "" "$no_server"; do
  check "$orbik" 255 "$where"
  dir="$run/orbik-${where:-unset}"
  [ "$(od -An -tx1 "$dir/orbiksys.cfg" | tr -d ' \n')" = "$default_settings" ] ||
    e2e_fail "orbik's settings: $(od -An -c "$dir/orbiksys.cfg")"
  check "$ocfg4" 0 "$where"
  [ ! -s "$run/ocfg4-${where:-unset}/orbiksys.cfg" ] || e2e_fail "ocfg4 wrote into its settings file"
done
echo "without a display: passed ($no_server)"
