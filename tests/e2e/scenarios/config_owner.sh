#!/usr/bin/env bash
# Owned by a window ("/c:<window>" or "/c <window>"): the dialog holds the
# owner's input while it is open, and the owner gets it back, with the
# focus, whichever button closes the dialog. A number that names no window
# leaves the dialog without an owner.
source "$(dirname "$0")/../scenario.bash"
start_display 1024x768
start_owner_window

# arguments | closing step
cases=(
  "/c:$OWNER|Return"
  "/c $OWNER|click-cancel"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r arguments step <<<"$entry"
  note "$arguments, $step"
  fresh_store "owner-$step"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  start_dialog $arguments
  wait_window "$CAPTION"
  expect_dialog_owned
  dialog_step "$step"
  expect_exit 0
  expect_owner_active
done

note "a number that names no window"
fresh_store nowhere
start_dialog /c "$NO_WINDOW"
wait_window "$CAPTION"
expect_dialog_unowned
press Return
expect_exit 0
[ "$(stored_effect)" = "REG_DWORD 0x17" ] || fail "stored $(stored_effect), expected 0x17"
echo "all cases passed"
