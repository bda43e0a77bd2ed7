# How the end-to-end scenarios act on Windows: Brisander.scr runs under Wine
# in the tests' prefix (made by ../wine-prefix.sh), on an X server of its
# own with a window manager, as Wine's users have it. The settings live in
# the prefix's registry, the scratch files in the user's temporary folder.
# Sourced by ../scenario.bash.

APP_TITLE=Brisander
use_wine
WINTOOL="$BUILD_DIR/tests/win32_tools/wintool.exe"
[ -f "$WINTOOL" ] || fail "no $WINTOOL: build the tests first"
# A handle that names no window.
NO_WINDOW=12345
# From "Tips": the next page after the last is "Options".
KEYS_TO_TRANSITION_LIST="ctrl+Tab Tab"
# How the system ends a show: | separates the name and the command.
SYSTEM_ENDINGS=(
  "close message|wintool close \"\$(show_window)\""
  "end of the session|wineboot --end-session"
)
# Wine's GetTempFileNameA gives a name even when the folder refuses the
# file, so in an unusable folder the scratch files fail at their writes and
# the show goes on.
UNUSABLE_SCRATCH_ENDS_SHOW=no

wintool() { wine "$WINTOOL" "$@" | tr -d '\r'; }

# A Wine server left from an earlier test knows that test's display; the
# programs must see this one.
start_display() {
  wineserver -w
  start_xvfb "${1:-800x600}"
}

registry() { wine reg "$@" | tr -d '\r'; }

run_program() { wine "$BRISANDER" "$@" >"$WORK_DIR/brisander.log" 2>&1 & }

# The prefix has one registry: the next case starts without our key.
fresh_store() { wine reg delete "$SETTINGS_KEY" /f >/dev/null 2>&1 || true; }

# The user's temporary folder, as Windows and as Linux see it, without
# scratch files.
fresh_scratch() {
  if [ -z "${SCRATCH_DIR:-}" ]; then
    TEMP_WIN="$(wine cmd /c 'echo %TEMP%' | tr -d '\r')"
    SCRATCH_DIR="$(winepath -u "$TEMP_WIN" | tr -d '\r')"
    [ -d "$SCRATCH_DIR" ] || fail "no temporary folder: $TEMP_WIN"
  fi
  find "$SCRATCH_DIR" -maxdepth 1 -name 'ins*' -delete
}

scratch_files() { find "$SCRATCH_DIR" -maxdepth 1 -name 'ins*' -printf '%f\n' | sort; }

# The name of a picture file in the scratch folder: Wine's GetTempFileNameA
# writes the number in lower-case hex.
PICTURE_NAME_PATTERN='^ins[0-9a-f]+\.jpg$'

scratch_path_in_page() { echo "$TEMP_WIN\\$1"; }

# The prefix belongs to the user who runs the tests; Wine runs as no other.
run_as_unprivileged_user() { :; }

# Points the user's temporary folder (TEMP and TMP) at the Windows path $1;
# the first call has them put back when the test ends.
point_temp_at() {
  local name environment='HKCU\Environment'
  if [ -z "${TEMP_PUT_BACK:-}" ]; then
    for name in TEMP TMP; do
      at_exit "wine reg add '$environment' /v $name /d '$(stored "$environment" $name)' /f >/dev/null"
    done
    TEMP_PUT_BACK=yes
  fi
  for name in TEMP TMP; do wine reg add "$environment" /v $name /d "$1" /f >/dev/null; done
}

# Points the user's temporary folder at a folder that refuses every file
# until the test ends.
make_scratch_unwritable() {
  local locked="$WINEPREFIX/drive_c/faults-temp"
  point_temp_at 'C:\faults-temp'
  mkdir -p "$locked"
  at_exit "chattr -i '$locked' 2>/dev/null; rm -rf '$locked'"
  chattr +i "$locked" 2>/dev/null || chmod 0500 "$locked"
  SPOILT_DIR="$locked"
}

SCRATCH_SPOILERS=("folder cannot be written|make_scratch_unwritable")

# The window manager gives a window that opens the focus.
NEW_WINDOWS_TAKE_FOCUS=yes

# Wine gives the foreground to the window it opens.
give_keyboard() { :; }

# The screen position of the dialog's client area (513 x 401 at 96 dots per
# inch) into CX, CY. Whether Wine draws the frame into the X window depends
# on the prefix; the frame is as wide on the left, right and bottom.
client_origin() {
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  local border=$(((WIDTH - 513) / 2))
  CX=$((X + border))
  CY=$((Y + HEIGHT - 401 - border))
}

# A box takes input once it is the active window, for the window manager
# and for Wine: a click or a key that comes before (sooner than any user's)
# reaches the window under it.
box_ready() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && [ "$(wintool foreground)" = "$APP_TITLE" ]
}
wait_box_ready() { wait_until 15 box_ready "$1" || fail "the box did not become the active window"; }

answer_box() {
  wait_box_ready "$1"
  xdotool key Return
}

# Clicks OK, in the middle of Wine's message box, 42 pixels above its
# bottom edge.
click_box_ok() {
  wait_box_ready "$1"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 42)) click 1
}

# Wine shows a file without write permission as read-only.
expect_read_only() {
  wine cmd /c attrib "$(winepath -w "$1")" | cut -c1-12 | grep -q R ||
    fail "$1 is not read-only: $(wine cmd /c attrib "$(winepath -w "$1")")"
}
# Wine lets root write a read-only file.
if [ "$(id -u)" = 0 ]; then PROGRAM_WRITES_READ_ONLY_FILES=yes; else PROGRAM_WRITES_READ_ONLY_FILES=no; fi

# The controls of the message box: the error icon, the text, OK.
expect_box_text() {
  wintool texts "$APP_TITLE" >"$WORK_DIR/box.txt"
  grep -qx "Static 0x[0-9A-F]*3 " "$WORK_DIR/box.txt" || fail "no icon in $(cat "$WORK_DIR/box.txt")"
  grep -q "^Button 0x[0-9A-F]* OK$" "$WORK_DIR/box.txt" || fail "no OK button in $(cat "$WORK_DIR/box.txt")"
  sed -n 's/^Static 0x[0-9A-F]* //p' "$WORK_DIR/box.txt" | grep -qxF "$1" ||
    fail "box text $(cat "$WORK_DIR/box.txt")"
}

# ---- Windows that own a dialog or host a preview -------------------------

# A value from `wintool info`.
info_value() { wintool info "$1" | sed -n "s/^$2=//p"; }

# Opens the window that a preview runs in; HOST is its handle, HOST_SIZE the
# size of its client area, HOST_AREA that area on the screen ("W H X Y").
start_host_window() {
  local handle_file
  handle_file="$(mktemp "$WORK_DIR/host.XXXXXX")"
  wine "$WINTOOL" host 200 150 "$(winepath -w "$handle_file.close" | tr -d '\r')" >"$handle_file" &
  HOST_PID=$!
  HOST_CLOSE_FILES[$HOST_PID]="$handle_file.close"
  at_exit "kill $HOST_PID 2>/dev/null"
  wait_until 20 test -s "$handle_file" || fail "the host window did not start"
  HOST="$(tr -d '\r' <"$handle_file")"
  HOST_SIZE="$(info_value "$HOST" size)"
  wait_until 10 find_window '^Preview host$' || fail "the host window did not show"
  # As with the dialog, the frame is as wide on the left, right and bottom.
  eval "$(xdotool getwindowgeometry --shell "$(find_window '^Preview host$')")"
  local width="${HOST_SIZE%x*}" height="${HOST_SIZE#*x}" border
  border=$(((WIDTH - width) / 2))
  HOST_AREA="$width $height $((X + border)) $((Y + HEIGHT - height - border))"
}

# Wine draws no child window of another process into its host's window:
# the host's own background shows on the screen, whatever the preview
# paints (the browser control as well as the page view).
PREVIEW_ON_SCREEN=no

# The monitors the programs see on the display. (Wine 8 takes them from
# Xinerama, which reports the monitors split_into_two_monitors makes, as
# long as its RandR path, which sees Xvfb's one output, is not installed.)
monitor_count() { wintool monitors | wc -l; }

# Rounds of the race harness in the test command.
RACE_ROUNDS_DEFAULT=3

# Ends the show of that process at once: its host goes, as when the display
# settings close. (A Wine process started for it would take a second.)
declare -A HOST_CLOSE_FILES
end_show_now() { touch "${HOST_CLOSE_FILES[$2]}"; }  # show process, its host's process

close_host_window() {
  ! kill -0 "$HOST_PID" 2>/dev/null || wintool close "$HOST"
  wait_exit "$HOST_PID" 10 || fail "the host stays"
}

# Opens the window that owns the dialog in the owner tests; OWNER is its
# handle. Its title tells whether it takes input and is in the foreground.
start_owner_window() {
  local tool
  tool=$(find "$BUILD_DIR" -name config_host.exe -print -quit)
  [ -n "$tool" ] || fail "config_host.exe is not built"
  wine "$tool" >"$WORK_DIR/owner.log" 2>&1 &
  OWNER_PID=$!
  at_exit "kill $OWNER_PID 2>/dev/null"
  wait_until 30 grep -q '^[0-9]' "$WORK_DIR/owner.log" || fail "the host printed no handle"
  OWNER=$(grep -m1 '^[0-9]' "$WORK_DIR/owner.log" | tr -d '\r')
  owner_is "enabled, .*" || fail "the host window did not show"
}
owner_is() { wait_until 10 find_window "^config host: $1\$"; }

# The owner takes no input while the dialog is open.
expect_dialog_owned() { owner_is "disabled, background" || fail "the host is not disabled while the dialog is open"; }

expect_dialog_unowned() { owner_is "enabled, .*" || fail "the host was disabled"; }

# The owner has its input and the foreground back.
expect_owner_active() {
  kill -0 "$OWNER_PID" || fail "the host window went away"
  owner_is "enabled, foreground" || fail "the host did not get its input and the foreground back"
}

# ---- The show's window ---------------------------------------------------

show_window() { wintool find TSchoner; }

WS_POPUP=$((0x80000000)) WS_MAXIMIZE=$((0x01000000)) WS_EX_TOPMOST=$((0x8)) WS_EX_TOOLWINDOW=$((0x80))

maximized_topmost_popup() {
  local style exstyle
  style=$(info_value "$1" style) exstyle=$(info_value "$1" exstyle)
  (( (style & WS_POPUP) && (style & WS_MAXIMIZE) && (exstyle & WS_EX_TOPMOST) ))
}

# A maximized topmost popup that covers the screen and captures the mouse,
# without a taskbar entry; the system knows a screen saver runs.
expect_full_screen_window() {
  local window
  window="$(show_window)"
  [ "$(info_value "$window" position)" = 0,0 ] && [ "$(info_value "$window" size)" = 800x600 ] ||
    fail "the window does not cover the screen: $(wintool info "$window")"
  # Under a window manager Wine takes a window's maximized state back from
  # the manager's answer, which can come a moment after the window shows.
  wait_until 15 maximized_topmost_popup "$window" ||
    fail "not a maximized topmost popup: $(wintool info "$window")"
  (( $(info_value "$window" owner_exstyle) & WS_EX_TOOLWINDOW )) || fail "the application keeps its taskbar entry"
  [ "$(info_value "$window" captured)" = 1 ] || fail "the mouse is not captured"
  [ "$(wintool running)" = 1 ] || fail "the running flag is not set"
}

# A visible child of the host at (0, 0), of the host's size, that does not
# capture the mouse; a preview does not say a screen saver runs.
expect_preview_window() {
  wintool info "$(show_window)" >"$WORK_DIR/info.txt"
  local expected
  for expected in "parent=$HOST" style=0x50000000 position=0,0 "size=$HOST_SIZE" captured=0; do
    grep -qx "$expected" "$WORK_DIR/info.txt" || fail "not $expected: $(cat "$WORK_DIR/info.txt")"
  done
  [ "$(wintool running)" = 0 ] || fail "a preview set the running flag"
}

# A preview without a host: a plain window of the design size.
expect_plain_window() {
  local window
  window="$(show_window)"
  [ "$(info_value "$window" parent)" = 0 ] && [ "$(info_value "$window" size)" = 720x664 ] ||
    fail "not a plain window of 720x664: $(wintool info "$window")"
}

show_window_gone() { ! wine "$WINTOOL" find TSchoner >/dev/null 2>&1; }

# No window of the show is left, and the system no longer thinks a screen
# saver runs.
show_gone() { show_window_gone && [ "$(wintool running)" = 0 ]; }

# A click gives the preview the keyboard; the key then ends it.
press_key_in_preview() {
  local window
  window="$(show_window)"
  eval "$(xdotool getwindowgeometry --shell "$(find_window '^Preview host$')")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  has_keyboard() { [ "$(info_value "$window" focus)" = "$window" ]; }
  wait_until 15 has_keyboard || fail "the click gave the preview no keyboard: $(wintool info "$window")"
  xdotool key space
}
end_plain_window() { wintool close "$(show_window)"; }

# A minimize command only hides the preview; a close message then ends it.
minimize_then_close() {
  local window
  window="$(show_window)"
  wintool minimize "$window"
  wait_until 15 sh -c "wine '$WINTOOL' info $window | grep -q visible=0" || fail "minimize did not hide the window"
  sleep 1
  kill -0 "$SHOW_PID" 2>/dev/null || fail "minimize ended the show"
  wintool close "$window"
}

# Ways to end a preview that only this platform has: | separates the name
# and the command.
PLATFORM_PREVIEW_ENDINGS=("a close message|minimize_then_close")
