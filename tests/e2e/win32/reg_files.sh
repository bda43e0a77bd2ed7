#!/usr/bin/env bash
# Registry files move between Wine's `reg` and brisander-reg unchanged: a
# file that Wine exports, imported and exported again by brisander-reg, is
# the same file byte for byte, and so is the reverse, checked in the
# prefix's user.reg as well. The values take every type that a setting
# can have, and a name and text outside the ANSI code page.
# $1 (the screen saver) is not used; the command comes from the Linux build
# next to this one, or from $BRISANDER_REG.
source "$(dirname "$0")/../lib.sh"
use_wine
# Text outside the ANSI code page reaches Wine's reg unchanged only so.
export LANG=C.UTF-8

BRISANDER_REG="${BRISANDER_REG:-$BUILD_DIR/../linux/tools/brisander-reg}"
[ -x "$BRISANDER_REG" ] || fail "no brisander-reg at $BRISANDER_REG (build the linux preset first)"
export BRISANDER_REGISTRY="$WORK_DIR/registry.sqlite3"

KEY='HKCU\Software\Quennick\Registry files'
wine reg delete "$KEY" /f >/dev/null 2>&1 || true
at_exit "wine reg delete '$KEY' /f >/dev/null 2>&1"

# The same values, set through either command; long enough binary data to
# wrap over two lines.
BINARY=00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff0011223344556677
add_values() {
  local reg=("$@")
  "${reg[@]}" add "$KEY" /ve /d 'Standard' /f &&
    "${reg[@]}" add "$KEY" /v Text /t REG_SZ /d 'C:\Bilder\Urlaub "2024"' /f &&
    "${reg[@]}" add "$KEY" /v Folder /t REG_EXPAND_SZ /d '%USERPROFILE%\Bilder' /f &&
    "${reg[@]}" add "$KEY" /v Effect /t REG_DWORD /d 0x1234abcd /f &&
    "${reg[@]}" add "$KEY" /v Big /t REG_QWORD /d 0x123456789abcdef0 /f &&
    "${reg[@]}" add "$KEY" /v List /t REG_MULTI_SZ /d 'eins\0zwei\0日本' /f &&
    "${reg[@]}" add "$KEY" /v Bytes /t REG_BINARY /d "$BINARY" /f &&
    "${reg[@]}" add "$KEY" /v '名前日本' /t REG_SZ /d '日本語テキスト' /f &&
    "${reg[@]}" add "$KEY\\Sub\\Deeper" /v Count /t REG_DWORD /d 3 /f
}

# The registry file as text, for the log of a failure.
show() { iconv -f UTF-16 -t UTF-8 "$1" | tr -d '\r'; }

same_file() {
  cmp -s "$1" "$2" && return 0
  diff <(show "$1") <(show "$2") || true
  cmp "$1" "$2" || true
  fail "$3"
}

note "Wine's export, imported and exported by brisander-reg"
add_values wine reg >/dev/null || fail "wine reg add failed"
wine reg export "$KEY" "$WORK_DIR/wine.reg" /y || fail "wine reg export failed"
[ "$(head -c 2 "$WORK_DIR/wine.reg" | od -An -tx1 | tr -d ' ')" = fffe ] ||
  fail "Wine's export is not UTF-16LE with a byte-order mark"
out="$("$BRISANDER_REG" import "$WORK_DIR/wine.reg")" || fail "import failed: $out"
[ -z "$out" ] || fail "import printed: $out"
"$BRISANDER_REG" export "$KEY" "$WORK_DIR/ours.reg" || fail "brisander-reg export failed"
same_file "$WORK_DIR/wine.reg" "$WORK_DIR/ours.reg" "brisander-reg's export differs from Wine's"

# The store holds the text as the Linux side reads it (UTF-8), not bytes
# passed through.
expected_query="
$KEY
    (Default)    REG_SZ    Standard
    Big    REG_QWORD    0x123456789abcdef0
    Bytes    REG_BINARY    ${BINARY^^}
    Effect    REG_DWORD    0x1234abcd
    Folder    REG_EXPAND_SZ    %USERPROFILE%\\Bilder
    List    REG_MULTI_SZ    eins\\0zwei\\0日本
    Text    REG_SZ    C:\\Bilder\\Urlaub \"2024\"
    名前日本    REG_SZ    日本語テキスト

$KEY\\Sub

$KEY\\Sub\\Deeper
    Count    REG_DWORD    0x3
"
expected_query="${expected_query//HKCU/HKEY_CURRENT_USER}"
actual_query="$("$BRISANDER_REG" query "$KEY" /s)"
[ "$actual_query" = "${expected_query%$'\n'}" ] ||
  { diff <(echo "$expected_query") <(echo "$actual_query") || true; fail "the imported values differ"; }

note "brisander-reg's export, imported by Wine"
wine reg delete "$KEY" /f >/dev/null || fail "wine reg delete failed"
rm -f "$BRISANDER_REGISTRY"*
add_values "$BRISANDER_REG" >/dev/null || fail "brisander-reg add failed"
"$BRISANDER_REG" export "$KEY" "$WORK_DIR/ours2.reg" || fail "brisander-reg export failed"
wine reg import "$WORK_DIR/ours2.reg" || fail "wine reg import failed"
wine reg export "$KEY" "$WORK_DIR/wine2.reg" /y || fail "wine reg export failed"
same_file "$WORK_DIR/ours2.reg" "$WORK_DIR/wine2.reg" "Wine's export of the imported file differs"
# What Wine stored, as its registry file on disk holds it.
wineserver -w
stored="$(awk '/^\[Software\\\\Quennick\\\\Registry files\] /{on=1; next} on && /^$/{exit} on && !/^#/' \
  "$WINEPREFIX/user.reg")"
expected_stored='@="Standard"
"Big"=hex(b):f0,de,bc,9a,78,56,34,12
"Bytes"=hex:00,11,22,33,44,55,66,77,88,99,aa,bb,cc,dd,ee,ff,00,11,22,33,44,55,\
  66,77,88,99,aa,bb,cc,dd,ee,ff,00,11,22,33,44,55,66,77
"Effect"=dword:1234abcd
"Folder"=str(2):"%USERPROFILE%\\Bilder"
"List"=str(7):"eins\0zwei\0\x65e5\x672c\0"
"Text"="C:\\Bilder\\Urlaub \"2024\""
"\x540d\x524d\x65e5\x672c"="\x65e5\x672c\x8a9e\x30c6\x30ad\x30b9\x30c8"'
[ "$stored" = "$expected_stored" ] ||
  { diff <(echo "$expected_stored") <(echo "$stored") || true; fail "Wine stored other values"; }

note "an existing file is replaced only when the user says so"
cp "$WORK_DIR/ours2.reg" "$WORK_DIR/kept.reg"
"$BRISANDER_REG" add "$KEY" /v Effect /t REG_DWORD /d 5 /f >/dev/null
out="$(echo n | "$BRISANDER_REG" export "$KEY" "$WORK_DIR/kept.reg")" || fail "refused overwrite failed"
[ "$out" = "The file '$WORK_DIR/kept.reg' already exists. Do you want to overwrite it? (Yes|No)reg: The registry operation was cancelled" ] ||
  fail "unexpected answer to No: $out"
cmp -s "$WORK_DIR/kept.reg" "$WORK_DIR/ours2.reg" || fail "the file changed although the user said No"
echo y | "$BRISANDER_REG" export "$KEY" "$WORK_DIR/kept.reg" >/dev/null || fail "overwrite failed"
show "$WORK_DIR/kept.reg" | grep -qx '"Effect"=dword:00000005' || fail "the file was not replaced"
[ -z "$(find "$WORK_DIR" -name '.kept.reg.*')" ] || fail "a scratch file was left beside the export"

note "a faulty file changes nothing"
before="$("$BRISANDER_REG" query "$KEY" /s)"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"Effect"=dword:00000007\r\n[%s\\New]\r\n"Bad"=hex:0g\r\n' \
  "${KEY//HKCU/HKEY_CURRENT_USER}" "${KEY//HKCU/HKEY_CURRENT_USER}" >"$WORK_DIR/bad.reg"
rc=0
out="$("$BRISANDER_REG" import "$WORK_DIR/bad.reg")" || rc=$?
[ "$rc" = 1 ] || fail "a faulty file was imported (exit $rc)"
[[ "$out" == "reg: The file '$WORK_DIR/bad.reg' was not imported: line 6: "* ]] ||
  fail "unexpected message: $out"
[ "$("$BRISANDER_REG" query "$KEY" /s)" = "$before" ] || fail "the faulty file changed the store"

note "registry files move between Wine's reg and brisander-reg unchanged"
