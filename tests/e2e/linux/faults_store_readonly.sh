#!/usr/bin/env bash
# The store becomes read-only during the show. Its end restores nothing and
# says so, naming the store and the cause, on standard error: nobody may be
# there to answer a box after SIGTERM or once the display has gone. It
# still ends with exit code 0 and deletes its scratch files, and its record
# stays, so that the next show restores once the user has made the store
# writable again; the store works again at once.
source "$(dirname "$0")/../scenario.bash"
run_as_unprivileged_user

# name | how the show ends
cases=(
  "ended by SIGTERM|kill -TERM \$SHOW_PID"
  "display gone|kill -KILL \$XVFB_PID"
)
told() {
  grep -qF "brisander: " "$WORK_DIR/brisander.log" &&
    grep -qF "Einstellungsspeicher kann nicht geändert werden: $BRISANDER_REGISTRY (schreibgeschützt)" \
      "$WORK_DIR/brisander.log"
}
for entry in "${cases[@]}"; do
  IFS='|' read -r name end <<<"$entry"
  note "$name"
  start_xvfb 800x600
  fresh_show "${name// /-}"
  start_show /s
  wait_first_slide
  check_store_during_show
  chmod 0400 "$BRISANDER_REGISTRY"
  eval "$end"
  wait_until 15 told || fail "the failure was not told: $(cat "$WORK_DIR/brisander.log")"
  wait_exit "$SHOW_PID" 15 || fail "the show did not end"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
  [ -z "$(scratch_files)" ] || fail "scratch files left: $(scratch_files | tr '\n' ' ')"
  check_store_during_show
  "$REG" query "$SETTINGS_KEY" | grep -q '^ *Show ' || fail "no record stays: $("$REG" query "$SETTINGS_KEY")"

  note "$name: the next show, with the store made writable again"
  chmod 0600 "$BRISANDER_REGISTRY"
  "$REG" add "$SETTINGS_KEY" /v Probe /t REG_DWORD /d 1 /f >/dev/null ||
    fail "brisander-reg cannot write: $(ls -la "$(dirname "$BRISANDER_REGISTRY")")"
  "$REG" delete "$SETTINGS_KEY" /v Probe /f >/dev/null
  start_xvfb 800x600
  start_show /s
  wait_until 10 picture_pages 1 || fail "the next show does not run: $(cat "$WORK_DIR/brisander.log"; ls -la "$WORK_DIR")"
  kill -TERM "$SHOW_PID"
  check_clean_end
done
echo "all cases passed"
