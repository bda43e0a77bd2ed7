#!/usr/bin/env bash
# The preview (/p <window>): the show runs inside the host window, at its
# size, and ends cleanly when the host goes away or on a key that reaches
# it. A window that does not exist ends the process at once, with nothing
# touched; with no host (0) the show is a plain window at its design
# bounds.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600

# name | what ends the show
cases=(
  "the host goes away|close_host_window"
  "a key|press_key_in_preview"
  "${PLATFORM_PREVIEW_ENDINGS[@]}"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name action <<<"$entry"
  note "inside a host window: $name"
  fresh_show "host-$name"
  start_host_window
  start_show /p "$HOST"
  wait_first_slide
  check_store_during_show
  check_picture_page "${HOST_SIZE%x*}" "${HOST_SIZE#*x}"
  expect_preview_window
  if [ "$name" = "the host goes away" ] && [ "$PREVIEW_ON_SCREEN" = yes ]; then
    # The photo, once the wipe from the blank page is over.
    wait_until 15 shows_photo $HOST_AREA || fail "the host does not show $(basename "$PHOTO")"
  fi
  eval "$action"
  check_clean_end
  close_host_window
done

note "a window that does not exist"
fresh_show nowhere
start_show /p "$NO_WINDOW"
wait_exit "$SHOW_PID" 10 || fail "the preview without a window did not end"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
check_store_restored

for arguments in "/p 0" "0"; do
  note "no host: $arguments"
  fresh_show "plain $arguments"
  start_show $arguments
  wait_first_slide
  check_picture_page 720 664
  expect_plain_window
  end_plain_window
  check_clean_end
done
echo "all cases passed"
