#!/usr/bin/env bash
# What the configuration dialog stores on OK and on Cancel, by the value
# stored before and the user's steps. The dialog opens on "Tips"; "to-list"
# brings "Options" with the transition list in the focus, Tab then moves to
# Cancel. Escape does not close the dialog.
source "$(dirname "$0")/../scenario.bash"
start_display 1024x768

# stored before (type data, or nothing) | steps | stored afterwards
cases=(
  "|Return|REG_DWORD 0x17"
  "REG_DWORD 7|to-list Down Return|REG_DWORD 0x8"
  "REG_DWORD 7|to-list Home Return|REG_DWORD 0x0"
  "REG_DWORD 7|to-list Down Escape Return|REG_DWORD 0x8"
  "REG_DWORD 7|Escape to-list Up Return|REG_DWORD 0x6"
  "REG_DWORD 7|to-list Down Tab Return|REG_DWORD 0x7"
  "REG_DWORD 7|to-list Down Down Down Tab Return|REG_DWORD 0x7"
  "REG_DWORD 7|to-list Down click-cancel|REG_DWORD 0x7"
  "REG_DWORD 24|Return|REG_DWORD 0x18"
  "REG_DWORD 0|to-list Up Return|REG_DWORD 0x0"
  "REG_DWORD 1000|Return|REG_DWORD 0xffffffff"
  "REG_DWORD 1000|click-cancel|REG_DWORD 0x3e8"
  "REG_DWORD 25|Return|REG_DWORD 0xffffffff"
  "REG_DWORD 0xffffffff|to-list Down Return|REG_DWORD 0x0"
)

for entry in "${cases[@]}"; do
  IFS="|" read -r stored steps expected <<<"$entry"
  note "stored ${stored:-nothing}, $steps"
  fresh_store "${stored:-none}-$steps"
  [ -z "$stored" ] || store_effect $stored
  start_dialog /c
  wait_window "$CAPTION"
  if [ -z "$stored" ]; then
    key_exists || fail "opening the dialog did not create the key"
    [ "$(stored_effect)" = none ] || fail "a value was stored before OK"
    expect_page Tips
  fi
  for step in $steps; do dialog_step "$step"; done
  expect_exit 0
  [ "$(stored_effect)" = "$expected" ] || fail "stored $(stored_effect), expected $expected"
done
echo "all cases passed"
