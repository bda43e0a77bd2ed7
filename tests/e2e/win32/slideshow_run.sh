#!/usr/bin/env bash
# The full-screen show: its window, the settings it changes and restores,
# its scratch files, and the ways a user or the system ends it.
source "$(dirname "$0")/../lib.sh"
use_wine
start_xvfb 800x600
source "$(dirname "$0")/show.bash"

WS_POPUP=$((0x80000000)) WS_MAXIMIZE=$((0x01000000)) WS_EX_TOPMOST=$((0x8)) WS_EX_TOOLWINDOW=$((0x80))

key() { xdotool key space; }
mouse() {
  # 5 pixels on both axes are tolerated; the sixth on one axis is not.
  xdotool mousemove 405 305
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "a move of 5 pixels ended the show"
  xdotool mousemove 406 305
}
close() { wintool close "$window"; }
session_ends() { wineboot --end-session; }

IE_KEY='HKLM\Software\Microsoft\Internet Explorer'
IE_VERSION="$(reg_value "$IE_KEY" svcVersion)"
[ -n "$IE_VERSION" ] || fail "Wine names no browser control version"
restore_ie_version() { wine reg add "$IE_KEY" /v svcVersion /d "$IE_VERSION" /f >/dev/null; }
at_exit restore_ie_version

# way of ending | display | Wine's DLL overrides added | what the screen
# shows: "photo" (more than one colour), or one colour, any ("one") or
# that one. The display is our page view by default (Wine's browser
# control is version 11), forced to the browser control, or chosen for a
# browser control of version 8, unless that control cannot be made. Under
# the tests' Wine the browser control has no HTML engine and paints its own
# colour; without the control the window shows black.
cases=(
  "key|||photo"
  "mouse|||photo"
  "close|||photo"
  "session_ends|||photo"
  "key|browser||one"
  "key|browser|;ieframe=|000000"
  "key|version 8||one"
  "key|version 8|;ieframe=|photo"
)
at_exit 'kill "${pid:-}" 2>/dev/null'
for case in "${cases[@]}"; do
  IFS='|' read -r way display overrides screen <<<"$case"
  note "ending by $way, display ${display:-default}, DLL overrides $WINEDLLOVERRIDES$overrides"
  prepare_settings
  forced=""
  [ "$display" = browser ] && forced=browser
  if [ "$display" = "version 8" ]; then
    wine reg add "$IE_KEY" /v svcVersion /d 8.0.7601.17514 /f >/dev/null
  else
    restore_ie_version
  fi
  xdotool mousemove 400 300
  BRISANDER_PAGE_DISPLAY="$forced" WINEDLLOVERRIDES="$WINEDLLOVERRIDES$overrides" wine "$SCR" /s &
  pid=$!
  window="$(wait_show_window)"
  wait_first_slide
  expect_settings_changed
  expect_picture_page 800 600

  [ "$(info_value "$window" position)" = 0,0 ] && [ "$(info_value "$window" size)" = 800x600 ] ||
    fail "the window does not cover the screen: $(wintool info "$window")"
  style=$(info_value "$window" style) exstyle=$(info_value "$window" exstyle)
  (( (style & WS_POPUP) && (style & WS_MAXIMIZE) && (exstyle & WS_EX_TOPMOST) )) ||
    fail "not a maximized topmost popup: style $style, extended $exstyle"
  (( $(info_value "$window" owner_exstyle) & WS_EX_TOOLWINDOW )) || fail "the application keeps its taskbar entry"
  [ "$(info_value "$window" captured)" = 1 ] || fail "the mouse is not captured"
  [ "$(wintool running)" = 1 ] || fail "the running flag is not set"
  screenshot "$WORK_DIR/show.png"
  colours="$(convert "$WORK_DIR/show.png" -format %k info:)"
  case "$screen" in
    photo)
      # The page view shows the photo coming in; what it looks like is
      # slideshow_pictures.sh's matter.
      [ "$colours" -gt 100 ] || fail "the page view shows no photo ($colours colours)" ;;
    *)
      # One colour from edge to edge: no desktop, frame or scroll bar shows.
      [ "$colours" = 1 ] || fail "the screen is not covered evenly"
      if [ "$screen" != one ]; then
        shown="$(convert "$WORK_DIR/show.png" -format '%[hex:p{0,0}]' info:)"
        [ "${shown:0:6}" = "$screen" ] || fail "the screen shows $shown, not $screen"
      fi ;;
  esac

  "$way"
  wait_exit "$pid" 2 || fail "the show did not end within 2 seconds after $way"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after $way"
  expect_settings_restored
  [ "$(wintool running)" = 0 ] || fail "the running flag is still set"
done
