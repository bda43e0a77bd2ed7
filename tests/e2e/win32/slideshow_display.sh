#!/usr/bin/env bash
# What shows the pages of a full-screen show: our page view by default
# (Wine's browser control is version 11), the browser control when forced,
# or chosen for a browser control of version 8, unless that control cannot
# be made. Under the tests' Wine the browser control has no HTML engine and
# paints its own colour; without the control the window shows black.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600

IE_KEY='HKLM\Software\Microsoft\Internet Explorer'
IE_VERSION="$(stored "$IE_KEY" svcVersion)"
[ -n "$IE_VERSION" ] || fail "Wine names no browser control version"
restore_ie_version() { wine reg add "$IE_KEY" /v svcVersion /d "$IE_VERSION" /f >/dev/null; }
at_exit restore_ie_version

# display | Wine's DLL overrides added | what the screen shows: "photo"
# (more than one colour), or one colour, any ("one") or that one.
cases=(
  "||photo"
  "browser||one"
  "browser|;ieframe=|000000"
  "version 8||one"
  "version 8|;ieframe=|photo"
)
screen_in_one_colour() { [ "$(screen_colours)" = 1 ]; }

for entry in "${cases[@]}"; do
  IFS='|' read -r display overrides screen <<<"$entry"
  note "display ${display:-default}, DLL overrides $WINEDLLOVERRIDES$overrides"
  fresh_show "${display:-default}$overrides"
  forced=""
  [ "$display" = browser ] && forced=browser
  if [ "$display" = "version 8" ]; then
    wine reg add "$IE_KEY" /v svcVersion /d 8.0.7601.17514 /f >/dev/null
  else
    restore_ie_version
  fi
  xdotool mousemove 400 300
  BRISANDER_PAGE_DISPLAY="$forced" WINEDLLOVERRIDES="$WINEDLLOVERRIDES$overrides" start_show /s
  wait_first_slide
  check_store_during_show
  check_picture_page 800 600
  expect_full_screen_window
  case "$screen" in
    photo)
      # The photo comes in with the transition from the blank page, once the
      # page view has read the page. What it looks like is
      # slideshow_pictures.sh's matter.
      wait_until 10 screen_shows_photo ||
        fail "the page view shows no photo ($(screen_colours) colours)" ;;
    *)
      # One colour from edge to edge, once the display has painted: no
      # desktop, frame or scroll bar shows.
      wait_until 10 screen_in_one_colour || fail "the screen is not covered evenly"
      if [ "$screen" != one ]; then
        shown="$(convert "$WORK_DIR/show.png" -format '%[hex:p{0,0}]' info:)"
        [ "${shown:0:6}" = "$screen" ] || fail "the screen shows $shown, not $screen"
      fi ;;
  esac
  xdotool key a
  check_clean_end
done
echo "all cases passed"
