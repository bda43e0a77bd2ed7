#!/usr/bin/env bash
# The scratch folder is a 64 KiB file system, already full, or with room
# for the page but not the photo. The error box stays until it is
# dismissed, and then a mouse move of 6 pixels still ends the full-screen
# show. Afterwards the settings are back and nothing is left.
# The small file system is mounted in a mount namespace of the test's own;
# where none can be made (not root, or a container without the right), the
# test is skipped.
if [ -z "${IN_MOUNT_NAMESPACE:-}" ]; then
  unshare -m true 2>/dev/null || { echo "skipped: no mount namespace"; exit 77; }
  exec env IN_MOUNT_NAMESPACE=1 unshare -m --propagation private "$0" "$@"
fi
source "$(dirname "$0")/../scenario.bash"
start_xvfb 800x600

# Fills the scratch folder's file system up to $1 KiB left.
fill_up_to() {
  dd if=/dev/zero of="$BRISANDER_TEMP/filler" bs=1k count=$((64 - $1)) status=none 2>/dev/null || true
}

# name | KiB left | when the error comes
cases=(
  "already full|0|writing the blank page"
  "room for the page only|8|writing the first photo"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name room when <<<"$entry"
  note "$name: $when"
  fresh_show "${name// /-}"
  mount -t tmpfs -o size=64k,mode=0700 tmpfs "$BRISANDER_TEMP"
  at_exit "umount '$BRISANDER_TEMP' 2>/dev/null"
  fill_up_to "$room"
  start_show /s
  read_error_box_then_move_mouse 15
  rm -f "$BRISANDER_TEMP/filler"
  check_clean_end
done
echo "all cases passed"
