#!/usr/bin/env bash
# The release ZIP as a Windows user unpacks it: the screen saver and its
# text files, each in the form Notepad reads right on every Windows (CRLF
# line ends, UTF-8 with a byte-order mark) with the text of the source
# tree; the README names the source archive that cpack makes. The screen
# saver carries an icon up to 256 pixels, its copyright in the version
# information, and a manifest that lists the Windows versions it supports.
source "$(dirname "$0")/../lib.sh"
SCR="$1"
SOURCE_DIR="$E2E_DIR/../.."

note "make the ZIP and the source archive"
(cd "$BUILD_DIR" && cpack -G ZIP -B "$WORK_DIR/packages" &&
  cpack --config CPackSourceConfig.cmake -B "$WORK_DIR/packages") >"$WORK_DIR/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$WORK_DIR/cpack.log")"
mkdir "$WORK_DIR/zip"
unzip -q "$WORK_DIR"/packages/Brisander-*-win32.zip -d "$WORK_DIR/zip"
[ "$(cd "$WORK_DIR/zip" && ls | sort | tr '\n' ' ')" = "Brisander.scr CREDITS.txt LICENSE.txt README.txt " ] ||
  fail "the ZIP holds: $(ls "$WORK_DIR/zip")"
cmp -s "$WORK_DIR/zip/Brisander.scr" "$SCR" || fail "the ZIP's Brisander.scr is not this build's"

# file in the ZIP | its source
texts=(
  "CREDITS.txt|src/resources/CREDITS"
  "LICENSE.txt|LICENSE"
)
for entry in "${texts[@]}"; do
  IFS='|' read -r name source <<<"$entry"
  file="$WORK_DIR/zip/$name"
  note "$name"
  [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$name does not begin with a byte-order mark"
  iconv -f UTF-8 -t UTF-16 "$file" >/dev/null || fail "$name is not UTF-8"
  lines="$(tr -cd '\n' <"$file" | wc -c)"
  crlf="$(grep -c $'\r$' "$file" || true)"
  [ "$lines" -gt 0 ] && [ "$crlf" = "$lines" ] || fail "$name: $crlf of $lines lines end in CRLF"
  [ "$(tr -cd '\r' <"$file" | wc -c)" = "$lines" ] || fail "$name has a CR outside a line end"
  tail -c +4 "$file" | tr -d '\r' | cmp -s - "$SOURCE_DIR/$source" || fail "$name differs from $source"
done

note "README.txt"
readme="$WORK_DIR/zip/README.txt"
[ "$(grep -c $'\r$' "$readme")" = "$(tr -cd '\n' <"$readme" | wc -c)" ] || fail "README.txt has lines without CRLF"
archive="$(grep -o 'brisander-[0-9.]*-source\.tar\.gz' "$readme" | head -n1)"
[ -n "$archive" ] || fail "README.txt names no source archive"
[ -f "$WORK_DIR/packages/$archive" ] || fail "cpack made no $archive: $(ls "$WORK_DIR/packages")"
for name in LICENSE.txt CREDITS.txt; do grep -q "$name" "$readme" || fail "README.txt does not name $name"; done
grep -q "Brisander-[0-9.]*-setup\.exe" "$readme" || fail "README.txt does not tell of the installer"

note "icon"
wrestool -x --type=14 "$SCR" >"$WORK_DIR/icon.ico" || fail "no icon group in $SCR"
sizes="$(icotool -l "$WORK_DIR/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')"
for size in 16 32 48 256; do [[ " $sizes" == *" $size "* ]] || fail "the icon has no $size px picture: $sizes"; done

note "version information"
version_strings="$(wrestool -x -R --type=16 "$SCR" | tr -d '\0')"
[[ "$version_strings" =~ LegalCopyright(Copyright \(C\) [0-9]{4} [^.]*) ]] ||
  fail "no LegalCopyright in the version information"
note "    ${BASH_REMATCH[1]}"
note "manifest"
manifest="$(wrestool -x -R --type=24 "$SCR")" || fail "no manifest in $SCR"
# Windows Vista, 7, 8, 8.1 and 10/11, by their compatibility ids.
for id in e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a \
  4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
  8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
  grep -qi "<supportedOS Id=\"{$id}\"/>" <<<"$manifest" || fail "the manifest does not list supportedOS {$id}"
done
echo "all cases passed"
