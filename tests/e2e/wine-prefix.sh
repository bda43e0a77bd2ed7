#!/usr/bin/env bash
# Makes the Wine prefix of the tests under the build folder (once).
source "$(dirname "$0")/lib.sh"
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  note "making the Wine prefix $WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
[ -f "$WINEPREFIX/system.reg" ] || fail "wineboot made no prefix"
# Wine's own settings stay at their defaults, as users have them; a prefix
# made before by these tests loses the window-management override it had.
if wine reg query 'HKCU\Software\Wine\X11 Driver' /v Managed >/dev/null 2>&1; then
  wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1 ||
    fail "cannot restore Wine's default window management"
fi
wineserver -w
