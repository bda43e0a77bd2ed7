# How the end-to-end scenarios act on Linux: the executable runs on an X
# server of its own without a window manager, with a store and a private
# scratch folder of each case's own. Sourced by ../scenario.bash.

APP_TITLE=brisander
REG="$BUILD_DIR/tools/brisander-reg"
[ -x "$REG" ] || fail "no brisander-reg at $REG"
# A window id that names no window.
NO_WINDOW=536870911
# From "Tips", where the dialog opens with the page tabs in the focus.
KEYS_TO_TRANSITION_LIST="Left Left Left Tab"
# How the system ends a show: | separates the name and the command.
SYSTEM_ENDINGS=(
  "termination signal|kill -TERM \$SHOW_PID"
  "interrupt signal|kill -INT \$SHOW_PID"
  "hangup signal|kill -HUP \$SHOW_PID"
)
# No scratch name can be made in an unusable folder, so the show ends after
# the error box.
UNUSABLE_SCRATCH_ENDS_SHOW=yes

start_display() { start_xvfb "${1:-800x600}"; }

registry() { "$REG" "$@"; }

run_program() { "$BRISANDER" "$@" >"$WORK_DIR/brisander.log" 2>&1 & }

# A new, empty store for the next case.
fresh_store() {
  export BRISANDER_REGISTRY="$WORK_DIR/store-${1//[^A-Za-z0-9]/-}.sqlite"
  rm -f "$BRISANDER_REGISTRY"
}

# A new private scratch folder, of the user who runs the show.
fresh_scratch() {
  export BRISANDER_TEMP="$WORK_DIR/scratch-${1//[^A-Za-z0-9]/-}"
  SCRATCH_DIR="$BRISANDER_TEMP"
  rm -rf "$BRISANDER_TEMP"
  mkdir -m 0700 "$BRISANDER_TEMP"
  chown --reference="$WORK_DIR" "$BRISANDER_TEMP"
}

scratch_files() { find "$SCRATCH_DIR" -mindepth 1 -printf '%f\n'; }

# The name of a picture file in the scratch folder.
PICTURE_NAME_PATTERN='^ins[0-9A-F]+\.jpg$'

# How a page names a file of the scratch folder.
scratch_path_in_page() { echo "$SCRATCH_DIR/$1"; }

# Root may write anywhere, so as root the show and the store tool run as
# the user nobody, in a work folder of nobody's; otherwise as they are.
run_as_unprivileged_user() {
  [ "$(id -u)" = 0 ] || return 0
  chown nobody: "$WORK_DIR"
  local tool
  for tool in BRISANDER REG; do
    printf '#!/bin/sh\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups env -u XDG_RUNTIME_DIR HOME="%s" "%s" "$@"\n' \
      "$WORK_DIR" "${!tool}" >"$WORK_DIR/$tool"
    chmod 0755 "$WORK_DIR/$tool"
    printf -v "$tool" '%s' "$WORK_DIR/$tool"
  done
}

# Makes the scratch folder unwritable: immutable for root, read-only
# otherwise (which also fails the private folder check).
make_scratch_unwritable() {
  if chattr +i "$SCRATCH_DIR" 2>/dev/null; then
    at_exit "chattr -i '$SCRATCH_DIR'"
  else
    chmod 0500 "$SCRATCH_DIR"
  fi
  SPOILT_DIR="$SCRATCH_DIR"
}

# Gives the scratch folder to another user than the show's.
give_scratch_away() {
  if [ "$(id -u)" = 0 ]; then chown root: "$SCRATCH_DIR"; else chmod 0755 "$SCRATCH_DIR"; fi
  SPOILT_DIR="$SCRATCH_DIR"
}

# The number of keys and of values in the store, and the pages of its file.
store_size() {
  sqlite3 "$BRISANDER_REGISTRY" \
    'SELECT (SELECT count(*) FROM registry_keys), (SELECT count(*) FROM registry_values);
     PRAGMA page_count;' | tr '\n' ' '
}

# Another process holds the store's write lock.
store_locked() { ! sqlite3 "$BRISANDER_REGISTRY" 'BEGIN IMMEDIATE; ROLLBACK;'; }

# Takes the store's write lock and returns once it is held; unlock_store
# gives it back. (The show started meanwhile inherits the write end of the
# lock holder's input, so the holder ends only with the test.)
lock_store() {
  local fifo="$WORK_DIR/lock.fifo"
  rm -f "$fifo"
  mkfifo "$fifo"
  sqlite3 "$BRISANDER_REGISTRY" <"$fifo" &
  LOCK_PID=$!
  at_exit "kill $LOCK_PID 2>/dev/null"
  exec {LOCK_INPUT}>"$fifo"
  # A store that another process is just closing is busy for a moment.
  printf '.timeout 10000\nBEGIN EXCLUSIVE;\n' >&"$LOCK_INPUT"
  wait_until 15 store_locked || fail "the store could not be locked"
}
unlock_store() {
  echo 'COMMIT;' >&"$LOCK_INPUT"
  exec {LOCK_INPUT}>&-
}

# How the scratch folder can be spoilt: | separates the name and the command.
SCRATCH_SPOILERS=(
  "folder cannot be written|make_scratch_unwritable"
  "folder of another user|give_scratch_away"
)

# No window manager hands the focus to a window that opens.
NEW_WINDOWS_TAKE_FOCUS=no

# Without a window manager the keyboard goes where it is told.
give_keyboard() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }

# The screen position of the dialog's client area: the window itself.
client_origin() {
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  CX=$X CY=$Y
}

# Answers a message box with its default button.
answer_box() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Return
}

# Clicks OK, at the bottom right of Qt's message box.
click_box_ok() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + WIDTH - 45)) $((Y + HEIGHT - 25)) click 1
}

# The show runs as a user without privilege (run_as_unprivileged_user), to
# whom a file without any write permission is read-only.
expect_read_only() { [ -z "$(find "$1" -perm /222)" ] || fail "$1 can be written"; }
PROGRAM_WRITES_READ_ONLY_FILES=no

# Qt copies a message box's text into the window only on Windows: the
# text of a box cannot be read back here.
expect_box_text() { :; }

# ---- Windows that own a dialog or host a preview -------------------------

# Opens the window that a preview runs in; HOST is its id, HOST_SIZE its
# size, HOST_AREA its client area on the screen ("W H X Y").
start_host_window() {
  local title="host $((++HOST_COUNT))"
  xmessage -geometry 320x240+40+30 -title "$title" host 2>/dev/null &
  HOST_PID=$!
  at_exit "kill $HOST_PID 2>/dev/null"
  wait_until 10 find_window "^$title\$" || fail "the host window did not open"
  HOST="$(find_window "^$title\$")"
  HOST_SIZE=320x240
  HOST_AREA="320 240 41 31"
}

# A screenshot shows the preview inside its host.
PREVIEW_ON_SCREEN=yes

HOST_COUNT=0

close_host_window() {
  kill "$HOST_PID" 2>/dev/null || true
  wait_until 15 window_gone "$HOST" || fail "the host stays"
}

# The monitors the programs see on the display.
monitor_count() { xrandr --listmonitors | sed -n 's/^Monitors: //p'; }

# Rounds of the race harness in the test command.
RACE_ROUNDS_DEFAULT=10

# Ends the show of that process at once, as the XScreenSaver daemon does.
end_show_now() { kill -TERM "$1"; }  # show process, its host's process

# Opens the window that owns the dialog in the owner tests; OWNER is its id.
start_owner_window() {
  xmessage -name brisander-host -title "Host window" "host" &
  OWNER_PID=$!
  at_exit "kill $OWNER_PID 2>/dev/null"
  wait_until 10 find_window "^Host window\$" || fail "the host window did not open"
  OWNER="$(find_window "^Host window\$")"
}

transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }

# The dialog is transient for the owner, and modal.
expect_dialog_owned() {
  local owner
  owner="$(transient_for "$WINDOW")"
  [ "$((owner))" = "$OWNER" ] || fail "WM_TRANSIENT_FOR is $owner, expected the host $OWNER"
  xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the dialog is not modal"
}

# The dialog has no owner, and is not modal.
expect_dialog_unowned() {
  local owner
  owner="$(transient_for "$WINDOW")"
  [ -z "$owner" ] || [ "$((owner))" != "$NO_WINDOW" ] || fail "the dialog is transient for a window that does not exist"
  ! xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "a dialog without owner is modal"
}

# The owner is still there and has the focus back.
expect_owner_active() {
  kill -0 "$OWNER_PID" || fail "the host window went away"
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$OWNER" ] || fail "the host did not get the focus back"
}

# ---- The show's window ---------------------------------------------------

show_window() { xdotool search --onlyvisible --name '^brisander$' 2>/dev/null | head -n1; }

# The show's window covers the 800 x 600 screen.
expect_full_screen_window() {
  eval "$(xdotool getwindowgeometry --shell "$(show_window)")"
  [ "$X,$Y ${WIDTH}x$HEIGHT" = "0,0 800x600" ] || fail "the show does not cover the screen: $X,$Y ${WIDTH}x$HEIGHT"
}

# The preview is a child of the host at (0, 0), of the host's size.
expect_preview_window() {
  xwininfo -children -id "$HOST" | grep -q "\"brisander\": .* $HOST_SIZE+0+0 " ||
    fail "no $HOST_SIZE child at (0, 0) in the host: $(xwininfo -children -id "$HOST")"
}

# A preview without a host: a plain window at its design bounds.
expect_plain_window() {
  xwininfo -id "$(show_window)" | grep -q -- '-geometry 720x664+774+365' ||
    fail "plain window not at its design bounds: $(xwininfo -id "$(show_window)")"
}

show_window_gone() { [ -z "$(show_window)" ]; }

# No window of the show is left.
show_gone() { show_window_gone; }

# A key that reaches the preview: the show's window gets the keyboard.
press_key_in_preview() {
  give_keyboard "$(show_window)"
  xdotool key a
}
end_plain_window() { press_key_in_preview; }

# Ways to end a preview that only this platform has: | separates the name
# and the command.
PLATFORM_PREVIEW_ENDINGS=()

# ---- Under the XScreenSaver daemon ----------------------------------------

# The daemon launches no screen saver as root; it then runs as nobody, and
# its home (which holds the store) and the scratch folder must be that
# user's: hand_over gives them to it.
if [ "$(id -u)" = 0 ]; then
  as_daemon_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
  hand_over() {
    chmod 0755 "$WORK_DIR"
    chown -R nobody:nogroup "$@"
  }
else
  as_daemon_user() { "$@"; }
  hand_over() { :; }
fi

# Starts the daemon (DAEMON_PID) with one screen saver, the `programs:`
# line $1, on a home of its own that holds the store; the show inherits the
# store and the scratch folder from it. Waits until the daemon answers.
start_daemon() {
  export HOME="$WORK_DIR/home"
  mkdir "$HOME"
  mv "$BRISANDER_REGISTRY" "$HOME/store.sqlite"
  export BRISANDER_REGISTRY="$HOME/store.sqlite"
  cat >"$HOME/.xscreensaver" <<CONFIG
mode: one
selected: 0
timeout: 0:30:00
lock: False
splash: False
fade: False
unfade: False
programs: $1
CONFIG
  hand_over "$HOME" "$BRISANDER_TEMP"
  as_daemon_user xscreensaver -no-splash -verbose >"$WORK_DIR/daemon.log" 2>&1 &
  DAEMON_PID=$!
  at_exit "xscreensaver-command -exit >/dev/null 2>&1; kill $DAEMON_PID 2>/dev/null"
  wait_until 10 xscreensaver-command -time || fail "the daemon did not start: $(cat "$WORK_DIR/daemon.log")"
}
