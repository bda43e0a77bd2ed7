#!/usr/bin/env bash
# Without a stored setting: the dialog creates the key at once, opens on
# "Tips", Ctrl+Tab and Ctrl+Shift+Tab walk the pages, Escape closes
# nothing, and Enter stores the default 23 and ends the process.
source "$(dirname "$0")/../scenario.bash"
start_display 1024x768

fresh_store dialog
start_dialog /c
wait_window "$CAPTION"
key_exists || fail "the key was not created when the dialog opened"
[ "$(stored_effect)" = none ] || fail "a value was stored before OK: $(stored_effect)"
expect_page Tips

for page in Options Links About Tips; do
  press ctrl+Tab
  expect_page "$page"
done
press ctrl+shift+Tab
expect_page About

press Escape
sleep 1
[ -n "$(find_window "^$CAPTION\$")" ] || fail "Escape closed the dialog"

press Return
expect_exit 0
[ "$(stored_effect)" = "REG_DWORD 0x17" ] || fail "stored $(stored_effect), expected 0x17"
note "ok"
