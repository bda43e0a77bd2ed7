#!/usr/bin/env bash
# Installs what Brisander needs on a Debian 12 machine: `linux` for building
# and running the Linux build, `all` (the default) for building both targets
# and running every test. Safe to run again: only missing packages are
# installed.
set -euo pipefail

# The Debian source package's build dependencies (debian/control) are the
# Linux build's: $1 = build gives those of the program, $1 = check those
# marked <!nocheck>, which only the tests need. debhelper-compat is
# debhelper's.
build_depends() {
  awk '/^[^ \t]/ { on = /^Build-Depends:/; sub(/^Build-Depends:/, "") } on { printf "%s", $0 }' \
    "$(dirname "$0")/../debian/control" | tr ',' '\n' |
    awk -v want="$1" 'NF { name = ($1 == "debhelper-compat") ? "debhelper" : $1
      if (/<!nocheck>/ == (want == "check")) print name }'
}

# The C++ compiler is left out of the build dependencies: Debian's builds
# have it (build-essential).
linux_packages=(g++ $(build_depends build))
test_packages=(
  $(build_depends check)
  git file
  clang libclang-rt-14-dev valgrind e2fsprogs util-linux
  g++-mingw-w64-i686 binutils-mingw-w64-i686 nasm debian-keyring nsis
  xvfb openbox xdotool x11-utils x11-apps x11-xserver-utils imagemagick icoutils xscreensaver sqlite3 dpkg-dev
  lintian man-db libxml2-utils debootstrap tesseract-ocr tesseract-ocr-eng stress-ng
  # Wine reads the monitors from Xinerama, which reports the monitors a test
  # display is split into; its RandR path (libxrandr2:i386) sees one output.
  wine wine32:i386 libxinerama1:i386
)

packages=("${linux_packages[@]}")
[ "${1:-all}" = linux ] || packages+=("${test_packages[@]}")

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# Wine's 32-bit half comes from the i386 architecture.
if [ "${1:-all}" != linux ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The Windows build compiles libjpeg-turbo from Debian's source package,
# the same version the Linux build links; apt fetches it from the source
# index, which the archive's signed release file vouches for.
# (The version and the description's checksum are pinned in
# cmake/LibjpegTurbo.cmake too.)
jpeg_version=2.1.5-2
deb_src_list=/etc/apt/sources.list.d/brisander-deb-src.sources
if [ "${1:-all}" != linux ] && [ ! -e "$deb_src_list" ]; then
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    "${sudo_cmd[@]}" tee "$deb_src_list" >/dev/null
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "${1:-all}" != linux ]; then
  # The build looks here (BRISANDER_DEB_SOURCES in the CMake cache).
  source_cache="${BRISANDER_DEB_SOURCES:-${XDG_CACHE_HOME:-$HOME/.cache}/brisander/deb-src}"
  if [ ! -f "$source_cache/libjpeg-turbo_$jpeg_version.dsc" ]; then
    mkdir -p "$source_cache"
    fetch_source() { (cd "$source_cache" && apt-get source --download-only -qq "libjpeg-turbo=1:$jpeg_version"); }
    # A new deb-src entry has no index yet until apt reads it.
    fetch_source 2>/dev/null || { "${sudo_cmd[@]}" apt-get update -qq && fetch_source; }
  fi
fi
