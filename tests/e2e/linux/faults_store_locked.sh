#!/usr/bin/env bash
# Another process holds the store's write lock while the show starts and
# again while it ends: the show waits for it, then works, and puts the
# settings back.
source "$(dirname "$0")/../scenario.bash"
start_xvfb 800x600

# Whether the stored sound path carries the marker, read without waiting:
# readers pass the write lock.
sound_muted() {
  sqlite3 "$BRISANDER_REGISTRY" \
    "SELECT instr(CAST(data AS TEXT), '[deactivated]') > 0 FROM registry_values WHERE name = ''"
}

fresh_show locked
lock_store
start_show /s
sleep 1.5
kill -0 "$SHOW_PID" 2>/dev/null || fail "the show ended: $(cat "$WORK_DIR/brisander.log")"
[ "$(sound_muted)" = 0 ] && [ -z "$(scratch_files)" ] || fail "the show did not wait for the store"
unlock_store
wait_until 15 picture_pages 1 || fail "the show did not start: $(cat "$WORK_DIR/brisander.log")"
check_store_during_show

note "ending while the store is locked"
lock_store
kill -TERM "$SHOW_PID"
sleep 1.5
kill -0 "$SHOW_PID" 2>/dev/null || fail "the show ended without waiting for the store"
[ "$(sound_muted)" = 1 ] || fail "the sound path was restored under the lock"
unlock_store
wait_exit "$SHOW_PID" 10 || fail "the show did not end"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ "$(store_dump)" = "$STORE_BEFORE" ] || fail "store not restored: $(store_dump)"
[ -z "$(scratch_files)" ] || fail "scratch files left: $(scratch_files | tr '\n' ' ')"
echo "passed"
