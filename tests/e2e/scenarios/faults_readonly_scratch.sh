#!/usr/bin/env bash
# The scratch files are made read-only during the show, so the next slide
# cannot write them. The error box reports it and the show goes on: in a
# preview until it is ended, full screen until the box is dismissed and the
# mouse moves. Either way the settings are back at the end and the
# read-only files are removed as well.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600
run_as_unprivileged_user

# Makes the show's two scratch files read-only.
make_scratch_read_only() {
  local file
  for file in "$PAGE" "$(find "$SCRATCH_DIR" -maxdepth 1 -name 'ins*.jpg')"; do
    chmod 0444 "$file"
    expect_read_only "$file"
  done
}
page_rewritten() { [ "$(stat -c %Y "$PAGE")" != "$1" ]; }

note "preview"
fresh_show preview
start_host_window
start_show /p "$HOST"
wait_first_slide
check_store_during_show
remember_show_windows
make_scratch_read_only
# The next slide comes 6.1 to 9 seconds after the first.
if [ "$PROGRAM_WRITES_READ_ONLY_FILES" = yes ]; then
  wait_until 15 page_rewritten "$(stat -c %Y "$PAGE")" || fail "no new slide"
else
  confirm_error_box 15
  [ "$(stat -c %a "$PAGE")" = 444 ] || fail "the page file was replaced"
fi
sleep 0.5
kill -0 "$SHOW_PID" 2>/dev/null || fail "the preview ended after the read-only files"
close_host_window
check_clean_end

if [ "$PROGRAM_WRITES_READ_ONLY_FILES" = no ]; then
  note "full screen"
  fresh_show full-screen
  xdotool mousemove 400 300
  start_show /s
  wait_first_slide
  check_store_during_show
  remember_show_windows
  make_scratch_read_only
  read_error_box_then_move_mouse 15
  check_clean_end
fi
echo "all cases passed"
