#!/usr/bin/env bash
# Without XDG_RUNTIME_DIR the scratch folder has a predictable name under
# TMPDIR. When someone else holds that name (a link, or a folder of another
# user), the show makes a fresh private folder instead, leaves the taken
# name alone, and removes its own folder at its end.
source "$(dirname "$0")/../scenario.bash"
start_xvfb 800x600

# name | how the name is taken
cases=("a link|ln -s \"\$WORK_DIR/elsewhere\" \"\$taken\"")
[ "$(id -u)" = 0 ] && cases+=("a folder of another user|mkdir -m 0777 \"\$taken\" && chown nobody: \"\$taken\"")

# A picture page in a fresh folder under $temp.
fresh_pages() { find "$temp" -path "$temp/brisander-$(id -u)-??????/ins*.htm" -size +300c | grep -q .; }

mkdir "$WORK_DIR/elsewhere"
for entry in "${cases[@]}"; do
  IFS='|' read -r name take <<<"$entry"
  note "$name"
  fresh_show "${name// /-}"
  temp="$WORK_DIR/tmp-${name// /-}"
  mkdir -m 1777 "$temp"
  taken="$temp/brisander-$(id -u)"
  eval "$take"
  unset BRISANDER_TEMP
  TMPDIR="$temp" XDG_RUNTIME_DIR= start_show /s
  wait_until 10 fresh_pages || fail "no page in a fresh folder: $(find "$temp" "$WORK_DIR/elsewhere") $(cat "$WORK_DIR/brisander.log")"
  fresh="$(dirname "$(find "$temp" -name 'ins*.htm' | head -n1)")"
  [ "$(stat -c %a "$fresh")" = 700 ] || fail "the fresh folder is open to others: $(stat -c %a "$fresh")"
  [ -z "$(find -L "$taken" -mindepth 1 2>/dev/null)" ] || fail "written into the taken name: $(find -L "$taken")"
  xdotool key space
  wait_exit "$SHOW_PID" 15 || fail "the show did not end"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
  [ ! -e "$fresh" ] || fail "the fresh folder stays: $(find "$fresh")"
  [ "$(store_dump)" = "$STORE_BEFORE" ] || fail "store not restored: $(store_dump)"
done
echo "all cases passed"
