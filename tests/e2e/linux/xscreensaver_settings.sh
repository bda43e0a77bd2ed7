#!/usr/bin/env bash
# XScreenSaver's settings app with Brisander's configuration file installed
# where the package puts it: it lists Brisander and selects it, runs the
# show in its small preview, and its Settings dialog shows the description
# (read back from the screen with OCR) and offers the transition, which it
# writes after -s as --transition into ~/.xscreensaver.
# The files are mounted into the system's folders in a mount namespace of
# the test's own, so the system stays as it is.
source "$(dirname "$0")/../scenario.bash"
if [ "$(id -u)" != 0 ]; then
  echo "SKIP: mounting the configuration file into the system's folder needs root"
  exit 0
fi
command -v xscreensaver-settings >/dev/null || fail "xscreensaver is not installed"
command -v tesseract >/dev/null || fail "tesseract-ocr is not installed"
XML="$E2E_DIR/../../packaging/linux/brisander.xml"
start_xvfb 1400x900

fresh_show settings
export HOME="$WORK_DIR/home"
mkdir -p "$HOME" "$WORK_DIR/config" "$WORK_DIR/hacks"
mv "$BRISANDER_REGISTRY" "$HOME/store.sqlite"
export BRISANDER_REGISTRY="$HOME/store.sqlite"
cp "$XML" "$WORK_DIR/config/"
ln -s "$BRISANDER" "$WORK_DIR/hacks/brisander"
# As the settings app writes the file, so that it adds none of the system's
# own screen savers.
cat >"$HOME/.xscreensaver" <<'CONFIG'
# XScreenSaver Preferences File
# Written by xscreensaver-settings 6.06 for nobody on Sat Dec 12 12:00:00 2026.

mode:		one
selected:	0
lock:		False
splash:		False
programs:								      \
		brisander -s					    \n\

CONFIG
chmod 0755 "$WORK_DIR"
chown -R nobody:nogroup "$HOME" "$BRISANDER_TEMP"

# The daemon (the settings app asks for one) and the settings app, as an
# ordinary user: neither runs as root.
unshare --mount --propagation private bash -c '
  mount --bind "$1/config" /usr/share/xscreensaver/config
  mount --bind "$1/hacks" /usr/libexec/xscreensaver
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  "${as_user[@]}" xscreensaver -no-splash >"$1/daemon.log" 2>&1 &
  exec "${as_user[@]}" xscreensaver-settings
' settings "$WORK_DIR" >"$WORK_DIR/settings.log" 2>&1 &
settings_pid=$!
at_exit "kill $settings_pid 2>/dev/null; setpriv --reuid=nobody --regid=nogroup --clear-groups xscreensaver-command -exit >/dev/null 2>&1"
# The preview's show is a child of the settings app.
at_exit "kill \$(pgrep -P $settings_pid) 2>/dev/null"

note "the settings app lists and selects Brisander"
title="XScreenSaver: Brisander Settings"
settings_windows() { xdotool search --onlyvisible --name "^$title\$"; }
wait_until 20 settings_windows || fail "no window \"$title\": $(cat "$WORK_DIR/settings.log")"
main="$(settings_windows | head -n1)"

note "its preview runs the show"
preview_pid() { pgrep -u nobody -f "^brisander -s --window-id 0x[0-9A-Fa-f]+\$"; }
wait_until 20 preview_pid || fail "no preview show: $(ps -u nobody -o args)"

note "its Settings dialog picks a transition"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" = 1400 ] || fail "the settings app's window is $WIDTH wide; the clicks below expect 1400"
xdotool mousemove --window "$main" 1062 630 click 1  # Settings...
dialog_window() { settings_windows | grep -vx "$main"; }
wait_until 10 dialog_window || fail "the Settings dialog did not open"
dialog="$(dialog_window | head -n1)"
xdotool windowmove "$dialog" 100 100  # without a window manager it opens beside the screen

# The first words of the description, and the first entry of the list.
description="$(sed -n '/<_description>/{n;p;q}' "$XML" | cut -d' ' -f1-4)"
first_option="$(sed -n 's/.*<option id="stored" _label="\([^"]*\)".*/\1/p' "$XML")"
[ -n "$description" ] && [ -n "$first_option" ] || fail "no description or first option in $XML"
# The dialog's text as OCR reads it, on one line (SHOWN), holds both, once
# the dialog has painted at its new place.
dialog_shows_texts() {
  screenshot "$WORK_DIR/shot.png"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  convert "$WORK_DIR/shot.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -resize 300% -colorspace Gray \
    "$WORK_DIR/dialog.png"
  SHOWN="$(tesseract "$WORK_DIR/dialog.png" - 2>/dev/null | tr -s ' \n' '  ')"
  [[ "$SHOWN" == *"$description"* ]] && [[ "$SHOWN" == *"$first_option"* ]]
}
SHOWN=""
wait_until 15 dialog_shows_texts ||
  fail "the Settings dialog does not show \"$description\" and \"$first_option\": $SHOWN"
xdotool mousemove --window "$dialog" 174 61 click 1  # the transition's list
sleep 0.5
xdotool key --delay 50 Down Down Down Down Down Down Down Down Down Down Down Down Down Return
sleep 0.5
xdotool mousemove --window "$dialog" 304 455 click 1  # Save
picked() { sed -n 's/^[[:space:]]*brisander -s --transition \([0-9]*\)[[:space:]].*/\1/p' "$HOME/.xscreensaver"; }
has_pick() { [ -n "$(picked)" ]; }
wait_until 10 has_pick || fail "no --transition in ~/.xscreensaver: $(grep brisander "$HOME/.xscreensaver")"
note "    picked: brisander -s --transition $(picked)"
[ "$(picked)" -le 24 ] || fail "transition $(picked) is no transition"
[ "$(store_dump)" = "$STORE_BEFORE" ] || fail "the store changed: $(store_dump)"
echo "all cases passed"
