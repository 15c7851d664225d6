#!/usr/bin/env bash
# What a launch runs, with the real orbik and orbik-loop under Xvfb: one row per kind of
# entry whose lines the loop could take otherwise than orbik checked them. Each row has a run
# directory of its own, with logging programs in the entry's directory (and beside orbik
# where a wrong line would find one); the entry is launched with Enter, and the row says
# what ran (file, working directory, arguments) or that orbik refused: the box, no
# orlaunch.bat, nothing run. Then an entry that names its folder by its alias, launched three
# times while a folder beside it comes and goes. Then the loop itself: a planted orlaunch.bat
# of 20 MB with an over-long line, run line by line; --help and -h; a deleted current
# directory.
# Screenshots of each refusal go to SCREENSHOT_DIR. Usage (under run_under_xvfb.sh):
#   orbik_launch_rules_e2e.sh ORBIK ORBIK_LOOP ORBIKRES_DAT WRITE_ENTRIES DOS_DIRECTORY SCREENSHOT_DIR
set -euo pipefail
. "$(dirname "$0")/../e2e_lib.sh"
orbik=$1 loop=$2 resources=$3 write_entries=$4 dos_directory=$5 E2E_SHOTS=$6
E2E_KEY_PAUSE=0.3

e2e_on_fail() {
  echo "--- console of orbik-loop:"; cat "$run/console.txt" 2>/dev/null || true
  echo "--- what ran:"; cat "$run/ran.txt" 2>/dev/null || true
}

# A program that logs which file ran, where, and with which arguments, one line a run.
LOGGER='#!/bin/sh
{ printf "%s in %s:" "$0" "$(pwd -P)"; for a in "$@"; do printf " [%s]" "$a"; done; echo; } >> "$ORBIK_E2E_RECORD"'

# focus_new WID: e2e_focus on a new orbik's window, the pointer moved away first: the window
# stands where the last one stood, and a move to where the pointer already is leaves
# e2e_focus waiting for a motion that never comes.
focus_new() {
  xdotool mousemove 0 0
  e2e_focus "$1"
}

# orbik_back WHAT: waits for the orbik the loop starts after the one of $pid, sets pid and wid
# to it and gives its window the focus.
orbik_back() {
  read -r pid wid < <(e2e_child_window "$loop_pid" "$pid") || e2e_fail "$1: orbik did not come back"
  focus_new "$wid"
}

# new_run NAME FILE...: a fresh run directory with orbik, orbik-loop and orbikres.dat, and
# the FILEs under it (logging programs; a name ending in "/" a directory).
new_run() {
  local name=$1 file
  shift
  e2e_run_directory "$name"
  run=$E2E_RUN
  cp "$orbik" "$run/orbik"
  cp "$loop" "$run/orbik-loop"
  cp "$resources" "$run/orbikres.dat"
  mkdir -p "$run/pr"
  for file in "$@"; do
    if [ "${file%/}" != "$file" ]; then mkdir -p "$run/$file"; continue; fi
    mkdir -p "$(dirname "$run/$file")"
    printf '%s\n' "$LOGGER" > "$run/$file"
    chmod +x "$run/$file"
  done
  export ORBIK_E2E_RECORD="$run/ran.txt"
  # The user's shell stands in only where no command.com is found: it must not run here.
  printf '#!/bin/sh\necho shell >> "$ORBIK_E2E_RECORD"\n' > "$run/shell.sh"
  chmod +x "$run/shell.sh"
  export SHELL="$run/shell.sh"
}

# launch_row WHAT FILES DIRECTORY FILE ARGUMENTS EXPECTED: the entry "Go" (drive c:, the
# DOS DIRECTORY, or the run directory's pr as the DOS layer names it for "PR", FILE and
# ARGUMENTS) in a fresh run directory with FILES; Enter launches it. EXPECTED is "refused",
# or the line the logging program writes, with RUN for the run directory.
launch_row() {
  local what=$1 files=$2 directory=$3 file=$4 arguments=$5 expected=$6 pid wid real
  # shellcheck disable=SC2086  # FILES is a list of names without blanks
  new_run "$what" $files
  real=$(cd "$run" && pwd -P)
  if [ "$directory" = PR ]; then
    directory=$("$dos_directory" "$run/pr")
    directory=${directory#C:}
  fi
  printf 'Go|c:|%s|%s|%s||MAIN|N\n' "$directory" "$file" "$arguments" |
    "$write_entries" "$run/orbikdat.cfg"

  (cd "$run" && exec ./orbik-loop) > "$run/console.txt" 2>&1 &
  loop_pid=$!
  e2e_started "$loop_pid"
  read -r pid wid < <(e2e_child_window "$loop_pid") || e2e_fail "$what: orbik did not open its window"
  focus_new "$wid"
  e2e_keys Return                # the opening window
  e2e_keys Return                # Go, the first entry
  if [ "$expected" = refused ]; then
    e2e_shot "$wid" "orbik_launch_rules_${what}"
    e2e_keys Return              # the box's OK
    e2e_keys alt+q
  else
    e2e_wait_file "$run/ran.txt" "$what: nothing ran"
    orbik_back "$what"
    e2e_keys alt+q
  fi
  e2e_wait_end "$loop_pid"
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$what: orbik-loop ended with $E2E_STATUS"
  if [ "$expected" = refused ]; then
    [ ! -e "$run/ran.txt" ] || e2e_fail "$what: refused, yet ran: $(cat "$run/ran.txt")"
    ! grep -q 'Loading program' "$run/console.txt" || e2e_fail "$what: orbik launched"
    [ ! -e "$run/orlaunch.bat" ] || e2e_fail "$what: orlaunch.bat is left"
  else
    [ "$(cat "$run/ran.txt")" = "${expected//RUN/$real}" ] ||
      e2e_fail "$what: ran $(cat "$run/ran.txt"), not ${expected//RUN/$real}"
  fi
  echo "row $what: passed"
}

#          what     files (under the run directory)     directory file      arguments expected
launch_row at       "pr/@x pr/x.exe"                    PR        "@x"      q         refused
launch_row tg       "tg/log.exe cdtg.exe log.exe"       TG        log.exe   ""        refused
launch_row echo     "pr/echo"                           PR        echo      ""        refused
launch_row cdx      "pr/cd/x pr/x/"                     PR        'cd\x'    ""        refused
launch_row sub      "pr/sub/y.exe"                      PR        'sub\y.exe' ""      refused
launch_row star     "pr/log.exe"                        PR        "*.EXE"   ""        refused
launch_row quest    "pr/log.exe"                        PR        "?OG.EXE" ""        refused
launch_row command  "pr/command.com"                    PR        command.com "/c x"  \
  "RUN/pr/command.com in RUN/pr: [/c] [x]"
launch_row log      "pr/log.exe"                        PR        log       "a b"     \
  "RUN/pr/log.exe in RUN/pr: [a] [b]"
launch_row plain    "pr/log.exe pr/log"                 PR        LOG.EXE   "-x"      \
  "RUN/pr/log.exe in RUN/pr: [-x]"

# An entry names its folder by the alias the DOS layer gives it: a folder that comes beside
# it and goes again changes no other name, so the entry runs the same file, in the same
# working directory, each time. (Aliases numbered in the order of the folder's listing
# moved here: "my prog dir 0" took ~1, A ~2 and B ~3, so B's stored name reached A.)
wait_lines() {
  for _ in $(seq 1 200); do
    [ "$(wc -l < "$1" 2>/dev/null || echo 0)" -ge "$2" ] && return 0
    sleep 0.05
  done
  e2e_fail "$3"
}
new_run aliases "my prog dir A/log.exe" "my prog dir B/log.exe"
real=$(cd "$run" && pwd -P)
dos_b=$("$dos_directory" "$run/my prog dir B")
case $dos_b in *"~"*) ;; *) e2e_fail "aliases: $dos_b is no alias" ;; esac
printf 'Go|c:|%s|log.exe|x||MAIN|N\n' "${dos_b#C:}" | "$write_entries" "$run/orbikdat.cfg"
(cd "$run" && exec ./orbik-loop) > "$run/console.txt" 2>&1 &
loop_pid=$!
e2e_started "$loop_pid"
read -r pid wid < <(e2e_child_window "$loop_pid") || e2e_fail "aliases: orbik did not open its window"
focus_new "$wid"
e2e_keys Return                  # the opening window
for launch in 1 2 3; do
  e2e_keys Return                # Go, the first entry
  wait_lines "$run/ran.txt" "$launch" "aliases: launch $launch ran nothing"
  orbik_back "aliases"
  case $launch in
    1) mkdir "$run/my prog dir 0" ;;
    2) rmdir "$run/my prog dir 0" ;;
  esac
done
e2e_keys alt+q
e2e_wait_end "$loop_pid"
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "aliases: orbik-loop ended with $E2E_STATUS"
expected="$real/my prog dir B/log.exe in $real/my prog dir B: [x]"
[ "$(cat "$run/ran.txt")" = "$(printf '%s\n%s\n%s' "$expected" "$expected" "$expected")" ] ||
  e2e_fail "aliases: ran $(cat "$run/ran.txt"), not three times $expected"
echo "row aliases: passed"

# The loop reads orlaunch.bat line by line: a planted one of 20 MB (left by an earlier
# launch, run when orbik ends with 0 without writing one: Ctrl+Break), whose second line is
# too long to run.
new_run planted pr/log.exe
dos_pr=$("$dos_directory" "$run/pr")
{
  printf '@echo off\r\ncd%s\r\n' "${dos_pr#C:}"
  printf 'log.exe %0130d\r\n' 0
  awk 'BEGIN { for (i = 0; i < 320000; i++) printf "rem %058d\r\n", i }'
  printf 'log.exe last\r\n'
} > "$run/orlaunch.bat"
printf 'Go|c:|\\|none.exe|||MAIN|N\n' | "$write_entries" "$run/orbikdat.cfg"
(cd "$run" && exec ./orbik-loop) > "$run/console.txt" 2>&1 &
loop_pid=$!
e2e_started "$loop_pid"
read -r pid wid < <(e2e_child_window "$loop_pid") || e2e_fail "planted: orbik did not open its window"
focus_new "$wid"
e2e_keys Return ctrl+Pause
e2e_wait_file "$run/ran.txt" "planted: the batch's last line did not run"
orbik_back "planted"
e2e_keys alt+q
e2e_wait_end "$loop_pid"
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "planted: orbik-loop ended with $E2E_STATUS"
real=$(cd "$run" && pwd -P)
[ "$(cat "$run/ran.txt")" = "$real/pr/log.exe in $real/pr: [last]" ] ||
  e2e_fail "planted: ran $(cat "$run/ran.txt")"
grep -qxF "orbik-loop: \"$real/orlaunch.bat\" line 3 is longer than 127 characters: not run" \
  "$run/console.txt" || e2e_fail "planted: no line naming the over-long line"
echo "row planted: passed"

# Usage, and a current directory that is gone.
for option in --help -h; do
  out=$("$loop" "$option") || e2e_fail "$option: exit code $?"
  [ "${out%%$'\n'*}" = "usage: orbik-loop [ORBIK]" ] || e2e_fail "$option printed: $out"
done
new_run gone
mkdir "$run/gone"
real=$(cd "$run" && pwd -P)
status=0
out=$(cd "$real/gone" && rmdir "$real/gone" && "$loop" 2>&1) || status=$?
[ "$status" -eq 1 ] || e2e_fail "deleted directory: exit code $status"
case $out in
  *"$real/gone"*) ;;
  *) e2e_fail "deleted directory: the message does not name it: $out" ;;
esac
echo "orbik launch rules end to end: passed"
