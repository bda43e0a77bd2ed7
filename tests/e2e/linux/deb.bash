# The Debian packages that scripts/build-deb.sh makes of the commit checked
# out (bash; source it after lib.sh). package_build makes them in DEB_DIR;
# the package tests that run after it read them there.

DEB_DIR="$BUILD_DIR/deb"
SOURCE_DIR="$(cd "$E2E_DIR/../.." && pwd)"

# The package is the release build's: the tests of another build (the
# sanitizers', Debug) do not make it again. Exit code 77: skipped.
skip_unless_release_build() {
  local type flags
  type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")"
  flags="$(sed -n 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")"
  if [[ "$type" == Debug || "$flags" == *-fsanitize* ]]; then
    echo "SKIP: the packages are tested with the release build"
    exit 77
  fi
}

# Builds the packages into the new folder $1, without the unit tests (the
# test suite runs them).
build_deb() {
  mkdir -p "$1"
  DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" nice -n 10 "$SOURCE_DIR/scripts/build-deb.sh" "$1" \
    >"$1.log" 2>&1 || fail "build-deb.sh: $(tail -n 30 "$1.log")"
}

# The one file of the packages in DEB_DIR that matches the pattern.
deb_file() {
  local files=("$DEB_DIR"/$1)
  [ ${#files[@]} = 1 ] && [ -f "${files[0]}" ] || fail "no single $1 in $DEB_DIR: $(ls "$DEB_DIR")"
  echo "${files[0]}"
}
