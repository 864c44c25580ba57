#!/usr/bin/env bash
# The desktop program as a newcomer meets it, in a real X server (Xvfb)
# with real mouse and key events (xdotool): a fresh settings folder with a
# folder of games; double-click the demo game; the default keys move it
# (Start freezes its scroll, Left and Right steer its first ball); F5 saves
# and F7 loads a state; Escape returns to the browser; a setting changed
# with OK survives a SIGKILL and a restart. Also: --help without a
# display, and a file that cannot start exits non-zero after its message.
#
# The running game is watched through the program's debug digest
# ($QARNEL_DEBUG_DIGEST: frames presented, the first 64 bytes of RAM, the
# picture's CRC) and the browser's row places ($QARNEL_DEBUG_DIGEST.rows).
#
# Usage: smoke_test.sh QARNEL DEMO_GAME GAME_DB
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -euo pipefail

qarnel="$1"
demo="$2"
database="$3"

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup installs xvfb and xdotool)"
    exit 77
  fi
done

work="$(mktemp -d)"
xvfb_pid=""
qarnel_pid=""
cleanup() {
  [ -n "$qarnel_pid" ] && kill -9 "$qarnel_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  [ -f "$work/qarnel.log" ] && sed 's/^/  qarnel: /' "$work/qarnel.log"
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# --help and --version answer without any display.
env -u DISPLAY -u WAYLAND_DISPLAY "$qarnel" --help | grep -q "Usage: qarnel" || fail "--help without a display"
env -u DISPLAY -u WAYLAND_DISPLAY "$qarnel" --version | grep -q "^qarnel " || fail "--version without a display"

# An X server of our own on a free display.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM  # a real window (xcb), whatever the test environment says

home="$work/home"
mkdir -p "$home/games"
cp "$demo" "$home/games/qarnel-demo.nes"
printf 'not a game\n' >"$home/games/notes.nes"
cp "$database" "$home/Game.DB"
export QARNEL_HOME="$home"
digest="$work/digest"
export QARNEL_DEBUG_DIGEST="$digest"

start_qarnel() {
  rm -f "$digest.rows"
  "$qarnel" "$@" >>"$work/qarnel.log" 2>&1 &
  qarnel_pid=$!
}

# RAM byte at a zero-page address of the demo game (as a number), from the digest.
ram() {
  local hex
  hex="$(sed -n 's/^ram //p' "$digest" 2>/dev/null)"
  [ ${#hex} -ge $((2 * $1 + 2)) ] || { echo -1; return; }
  echo $((16#${hex:$((2 * $1)):2}))
}
ram_is() { [ "$(ram "$1")" -eq "$2" ]; }
ram_bit_set() { [ $(($(ram "$1") & $2)) -ne 0 ] && [ "$(ram "$1")" -ge 0 ]; }
# The demo's zero page: the pad as read, the scroll freeze flag, the first ball's x step.
BUTTONS=3
FROZEN=4
SCROLL=1
BALL_DX=22

# 1. First start: the browser lists the games; double-click the demo.
start_qarnel
wait_for 15 grep -q " qarnel-demo.nes$" "$digest.rows" 2>/dev/null || fail "the browser did not list the demo game"
read -r x y _ < <(grep " qarnel-demo.nes$" "$digest.rows")
xdotool mousemove "$x" "$y" click --repeat 2 --delay 120 1
running() { xdotool search --onlyvisible --name "^QARNEL Running " >/dev/null 2>&1; }
wait_for 10 running || fail "a double-click did not start the game"
sleep 0.5
kill -0 "$qarnel_pid" 2>/dev/null || fail "the program ended after the double-click"
[ "$(xdotool search --onlyvisible --name "^QARNEL Running " | wc -l)" -eq 1 ] || fail "one double-click opened more than one game"
play="$(xdotool search --onlyvisible --name "^QARNEL Running " | head -1)"
xdotool windowfocus "$play"
wait_for 10 test -s "$digest" || fail "the game presents no frames"

# 2. The default keys reach the game: Start (Enter) freezes the scroll,
#    Left and Right steer the first ball.
xdotool keydown Return
wait_for 5 ram_bit_set $BUTTONS 0x10 || fail "the game does not see Start (Enter)"
wait_for 5 ram_is $FROZEN 1 || fail "Start did not freeze the scroll"
xdotool keyup Return
sleep 0.3
scroll="$(ram $SCROLL)"
sleep 0.3
[ "$(ram $SCROLL)" -eq "$scroll" ] || fail "the scroll still moves while frozen"
xdotool keydown Left
wait_for 5 ram_is $BALL_DX 255 || fail "Left did not steer the ball"
xdotool keyup Left
xdotool keydown Right
wait_for 5 ram_is $BALL_DX 1 || fail "Right did not steer the ball"
xdotool keyup Right

# 3. F5 saves a state (frozen), Start unfreezes, F7 loads it back (frozen again).
xdotool key F5
wait_for 5 test -s "$home/qarnel-demo.st0" || fail "F5 wrote no state"
xdotool keydown Return
wait_for 5 ram_is $FROZEN 0 || fail "Start did not unfreeze the scroll"
xdotool keyup Return
sleep 0.2
xdotool key F7
wait_for 5 ram_is $FROZEN 1 || fail "F7 did not load the saved state"

# 4. Escape returns to the browser.
xdotool key Escape
wait_for 5 bash -c '! xdotool search --onlyvisible --name "^QARNEL Running " >/dev/null 2>&1' || fail "Escape did not end the game"
kill -0 "$qarnel_pid" 2>/dev/null || fail "the program ended with the game"

# 5. Change a setting with OK: Config > Emulator, preview frame skip to automatic.
browser="$(xdotool search --onlyvisible --name "^QARNEL$" | head -1)"
xdotool windowfocus "$browser"
sleep 0.3
grep -q "^Preview Frame Skip Mode=1$" "$home/qarnel.ini" 2>/dev/null || [ ! -f "$home/qarnel.ini" ] ||
  fail "the preview frame skip was not at its default"
xdotool key alt+c
sleep 0.4
xdotool key e
settings_open() { xdotool search --onlyvisible --name "^Emulator Setting$" >/dev/null 2>&1; }
wait_for 5 settings_open || fail "Config > Emulator did not open the settings"
sleep 0.4
xdotool key Tab # from the page tabs to the frame skip choice
sleep 0.2
xdotool key Left # to "Auto Frame Skip"
sleep 0.2
xdotool key space
sleep 0.2
xdotool key Return # OK
wait_for 5 bash -c '! xdotool search --onlyvisible --name "^Emulator Setting$" >/dev/null 2>&1' || fail "OK did not close the settings"
wait_for 5 grep -q "^Preview Frame Skip Mode=0$" "$home/qarnel.ini" || fail "OK did not write the setting"

# 6. Killed outright, restarted: the setting is kept (and written back as
#    it was read when the program exits normally).
kill -9 "$qarnel_pid"
wait "$qarnel_pid" 2>/dev/null || true
qarnel_pid=""
grep -q "^Preview Frame Skip Mode=0$" "$home/qarnel.ini" || fail "the setting was lost to SIGKILL"
start_qarnel
wait_for 15 test -s "$digest.rows" || fail "the program did not start again"
browser="$(xdotool search --onlyvisible --name "^QARNEL$" | head -1)"
xdotool windowfocus "$browser"
sleep 0.3
xdotool key alt+f
sleep 0.4
xdotool key x # Exit
wait_for 10 bash -c "! kill -0 $qarnel_pid 2>/dev/null" || fail "File > Exit did not end the program"
wait "$qarnel_pid" || fail "the program exited with an error"
qarnel_pid=""
grep -q "^Preview Frame Skip Mode=0$" "$home/qarnel.ini" || fail "the restarted program did not keep the setting"

# 7. A file that cannot start: its message, then a non-zero exit.
start_qarnel "$home/games/notes.nes"
error_box() { xdotool search --onlyvisible --name "^Error$" >/dev/null 2>&1; }
wait_for 10 error_box || fail "no message for a file that cannot start"
box="$(xdotool search --onlyvisible --name "^Error$" | head -1)"
xdotool windowfocus "$box"
sleep 0.2
xdotool key Return
status=0
wait "$qarnel_pid" || status=$?
qarnel_pid=""
[ "$status" -ne 0 ] || fail "a file that cannot start exited with status 0"

echo "desktop smoke test passed in ${SECONDS}s"
