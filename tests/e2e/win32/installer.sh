#!/usr/bin/env bash
# The installer, used silently as an administrator deploys it (for the
# current user or for all users), and page by page as a user does, taking
# the last page's offer to make Brisander the chosen screen saver. The
# installed Brisander shows the photos
# from where it was put, the list of installed programs names it, and its
# uninstaller leaves the prefix as it was before the installation: its
# files and its registry (apart from Wine's own bookkeeping), once the
# restart has removed the uninstaller's temporary copy, as Windows does.
# The chosen screen saver goes with the uninstallation only where it is
# this Brisander.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600

note "make the installer"
cmake --build "$BUILD_DIR" --target installer >"$WORK_DIR/installer.log" 2>&1 ||
  fail "cannot make the installer: $(cat "$WORK_DIR/installer.log")"
INSTALLER="$(ls "$BUILD_DIR"/packages/Brisander-*-setup.exe)"

DESKTOP_KEY='HKCU\Control Panel\Desktop'
UNINSTALL_KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall\Brisander'

# What the prefix holds: its files, and its registry without the times
# Wine keeps for each key; of the machine's part only the software's keys
# (Wine records its devices anew at each start).
prefix_state() {
  wineserver -w
  (cd "$WINEPREFIX" && find . -path ./.update-timestamp -prune -o -print | sort)
  grep -v '^#time=' "$WINEPREFIX/user.reg" | sed -E 's/^(\[.*\]) [0-9]+$/\1/'
  awk '/^\[/ { software = /^\[Software\\\\/ } software && !/^#time=/' "$WINEPREFIX/system.reg" |
    sed -E 's/^(\[.*\]) [0-9]+$/\1/'
}

# Goes through the installer's pages for the current user, as a user
# does, with the defaults; each button is clicked once it is there.
install_page_by_page() {
  local button
  wine "$INSTALLER" /CurrentUser &
  local pid=$!
  for button in "&Weiter >" "&Annehmen" "&Weiter >" "&Installieren" "&Fertigstellen"; do
    wait_until 30 wintool click "Installation von Brisander" "$button" ||
      { keep_screenshot; fail "the installer shows no button \"$button\""; }
  done
  wait_exit "$pid" 20 || fail "the installer did not end"
  [ "$EXIT_CODE" = 0 ] || fail "the installer exited with $EXIT_CODE"
}

# mode | how | where Brisander.scr goes | the uninstall key's root | the
# chosen screen saver at the uninstallation (%s: the installed file), set
# by the test or, where empty, by the installer's offer | whether the
# uninstallation removes that choice
cases=(
  "CurrentUser|silent|C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Brisander\\Brisander.scr|HKCU|%s|yes"
  "AllUsers|silent|C:\\windows\\system32\\Brisander.scr|HKLM|C:\\windows\\system32\\other.scr|no"
  "CurrentUser|pages|C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Brisander\\Brisander.scr|HKCU||yes"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r mode how scr root choice removed <<<"$entry"
  note "for $mode, $how"
  registry delete "$VENDOR_KEY" /f >/dev/null 2>&1 || true
  fresh_scratch "$mode"
  before="$(prefix_state)"

  if [ "$how" = silent ]; then
    wine "$INSTALLER" /S "/$mode" || fail "the installer exited with $?"
  else
    install_page_by_page
    [ "$(stored "$DESKTOP_KEY" SCRNSAVE.EXE)" = "$scr" ] ||
      fail "the offer did not make Brisander the chosen screen saver: $(stored "$DESKTOP_KEY" SCRNSAVE.EXE)"
  fi
  scr_unix="$(winepath -u "$scr" | tr -d '\r')"
  [ -f "$scr_unix" ] || fail "no $scr: $(wine reg query "$root\\$UNINSTALL_KEY" | tr -d '\r')"
  uninstall="$(registry query "$root\\$UNINSTALL_KEY" /v QuietUninstallString |
    sed -nE 's/^\s+QuietUninstallString\s+REG_SZ\s+//p')"
  [ -n "$uninstall" ] || fail "the installed programs do not list Brisander"
  [ "$(stored "$root\\$UNINSTALL_KEY" DisplayName)" = Brisander ] || fail "the listed name is not Brisander"

  note "the installed Brisander shows the photos"
  BRISANDER="$scr_unix"
  xdotool mousemove 400 300
  start_show /s
  wait_first_slide
  wait_until 20 screen_shows_photo || { keep_screenshot; fail "no photo on the screen"; }
  xdotool key a
  wait_exit "$SHOW_PID" 15 || fail "the show did not end"
  [ "$EXIT_CODE" = 0 ] || fail "the show exited with $EXIT_CODE"

  if [ -n "$choice" ]; then
    # shellcheck disable=SC2059 # the case gives the format
    registry add "$DESKTOP_KEY" /v SCRNSAVE.EXE /d "$(printf "$choice" "$scr")" /f >/dev/null
  fi
  note "uninstall: $uninstall"
  eval "wine $(sed 's/\\/\\\\/g' <<<"$uninstall")" || fail "the uninstaller exited with $?"
  wineserver -w
  [ ! -e "$scr_unix" ] || fail "$scr is still there"
  if [ "$removed" = yes ]; then
    ! registry query "$DESKTOP_KEY" /v SCRNSAVE.EXE >/dev/null 2>&1 ||
      fail "the choice of the removed Brisander stays"
  else
    [ "$(stored "$DESKTOP_KEY" SCRNSAVE.EXE)" = "$choice" ] || fail "the choice of another screen saver was changed"
    registry delete "$DESKTOP_KEY" /v SCRNSAVE.EXE /f >/dev/null
  fi

  wineboot --restart
  after="$(prefix_state)"
  [ "$after" = "$before" ] || fail "the prefix differs: $(diff <(echo "$before") <(echo "$after") | head -n 20)"
done
echo "all cases passed"
