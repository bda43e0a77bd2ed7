#!/usr/bin/env bash
# Re-makes src/win32/Brisander.ico from packaging/linux/brisander.svg: one
# picture for each size Windows asks for, 16 to 256 pixels; those above 48
# PNG-compressed, as Windows reads them since Vista. The build embeds the
# committed file; run this only to change the icon. Needs librsvg2-bin and icoutils.
set -euo pipefail
cd "$(dirname "$0")/.."
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

SVG=packaging/linux/brisander.svg
sizes=(16 20 24 32 40 48 64 96 128 256)
pictures=()
for size in "${sizes[@]}"; do
  # Rendered at the target size (not scaled down from one large picture),
  # so that the small sizes stay sharp.
  rsvg-convert --width "$size" --height "$size" --output "$TMP/$size.png" "$SVG"
  if [ "$size" -gt 48 ]; then pictures+=("--raw=$TMP/$size.png"); else pictures+=("$TMP/$size.png"); fi
done
icotool -c -o src/win32/Brisander.ico "${pictures[@]}"
icotool -l src/win32/Brisander.ico
