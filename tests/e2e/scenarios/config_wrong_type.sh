#!/usr/bin/env bash
# A stored value of another type: the error box, titled with the
# application's title, comes first; the dialog then opens on "Tips" with
# its layout caption, since creation stopped, and OK replaces the bad value
# with -1 (no selection).
source "$(dirname "$0")/../scenario.bash"
start_display 1024x768

# type | data
cases=(
  "REG_SZ|seven"
  "REG_BINARY|0102030405"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r type data <<<"$entry"
  note "stored $type $data"
  fresh_store "$type"
  store_effect "$type" "$data"
  start_dialog /c
  wait_window "$APP_TITLE"
  box="$WINDOW"
  [ -z "$(find_window "^Vorlage\$")$(find_window "^$CAPTION\$")" ] || fail "the dialog showed before the error box"
  answer_box "$box"
  wait_until 10 window_gone "$box" || fail "the error box stayed"
  wait_window Vorlage
  expect_page Tips
  press Return
  expect_exit 0
  [ "$(stored_effect)" = "REG_DWORD 0xffffffff" ] || fail "stored $(stored_effect), expected -1"
done
echo "all cases passed"
