#!/usr/bin/env bash
# The store becomes read-only during the show. Its end restores nothing and
# says so: in the error box, or on standard error when the display has gone.
# It still ends with exit code 0 and deletes its scratch files, and its
# record stays, so that the next show, with a writable store, restores.
source "$(dirname "$0")/../scenario.bash"
run_as_unprivileged_user

# name | how the show ends | how the failure is told
cases=(
  "ended by SIGTERM|kill -TERM \$SHOW_PID|confirm_error_box 10"
  "display gone|kill -KILL \$XVFB_PID|wait_until 15 grep -qF \"brisander: Fehler beim Setzen der Daten für '\" \"\$WORK_DIR/brisander.log\""
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name end told <<<"$entry"
  note "$name"
  start_xvfb 800x600
  fresh_show "${name// /-}"
  start_show /s
  wait_first_slide
  check_store_during_show
  chmod 0400 "$BRISANDER_REGISTRY"
  eval "$end"
  eval "$told" || fail "the failure was not told: $(cat "$WORK_DIR/brisander.log")"
  wait_exit "$SHOW_PID" 15 || fail "the show did not end"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
  [ -z "$(scratch_files)" ] || fail "scratch files left: $(scratch_files | tr '\n' ' ')"
  check_store_during_show
  "$REG" query "$SETTINGS_KEY" | grep -q '^ *Show ' || fail "no record stays: $("$REG" query "$SETTINGS_KEY")"

  note "$name: the next show, with a writable store"
  chmod 0600 "$BRISANDER_REGISTRY"*
  start_xvfb 800x600
  start_show /s
  wait_until 10 picture_pages 1 || fail "the next show does not run: $(cat "$WORK_DIR/brisander.log"; ls -la "$WORK_DIR")"
  kill -TERM "$SHOW_PID"
  check_clean_end
done
echo "all cases passed"
