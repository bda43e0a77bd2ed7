#!/usr/bin/env bash
# Start-up without a usable display: no DISPLAY, or no X server behind it,
# gives a clear message on standard error and exit code 1 with the store
# untouched; so does a start-up error without a display. In a Wayland
# session the show goes through the X11 display (Xwayland) and still covers
# the screen.
source "$(dirname "$0")/../scenario.bash"
start_xvfb 800x600

# name | environment | arguments | the message
cases=(
  "no DISPLAY, show|env -u DISPLAY|/s|Keine X11-Anzeige: DISPLAY ist nicht gesetzt. Der Bildschirmschoner braucht eine X11-Sitzung (unter Wayland Xwayland)"
  "no DISPLAY, preview|env -u DISPLAY|/p 1234|Keine X11-Anzeige: DISPLAY ist nicht gesetzt. Der Bildschirmschoner braucht eine X11-Sitzung (unter Wayland Xwayland)"
  "no DISPLAY, dialog|env -u DISPLAY|/c|Keine X11-Anzeige: DISPLAY ist nicht gesetzt. Der Bildschirmschoner braucht eine X11-Sitzung (unter Wayland Xwayland)"
  "no X server|env DISPLAY=:7999|/s|Die X11-Anzeige \":7999\" antwortet nicht."
  "no DISPLAY, a handle that is no integer|env -u DISPLAY|/p|'' ist kein gültiger Integerwert."
  "no DISPLAY, a colon form that is no integer|env -u DISPLAY|/l:12x|'12X' ist kein gültiger Integerwert."
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name environment arguments message <<<"$entry"
  note "$name"
  fresh_show "${name//[ ,]/-}"
  status=0
  $environment WAYLAND_DISPLAY= "$BRISANDER" $arguments 2>"$WORK_DIR/stderr.txt" || status=$?
  [ "$status" = 1 ] || fail "$name: exit code $status: $(cat "$WORK_DIR/stderr.txt")"
  grep -qxF "brisander: $message" "$WORK_DIR/stderr.txt" || fail "$name: $(cat "$WORK_DIR/stderr.txt")"
  [ "$(store_dump)" = "$STORE_BEFORE" ] || fail "$name: the store changed: $(store_dump)"
  [ -z "$(scratch_files)" ] || fail "$name: scratch files: $(scratch_files)"
done

note "a Wayland session with Xwayland"
fresh_show wayland
WAYLAND_DISPLAY=wayland-7999 XDG_SESSION_TYPE=wayland start_show /s
wait_first_slide
eval "$(xdotool getwindowgeometry --shell "$(find_window '^brisander$')")"
[ "$WIDTH x $HEIGHT" = "800 x 600" ] || fail "the show does not cover the screen: $WIDTH x $HEIGHT"
xdotool key space
check_clean_end
echo "all cases passed"
