# libjpeg-turbo for the Windows build, compiled from Debian's source
# package of the version that the Linux build links, so both platforms read
# and decode JPEG data with the same library. scripts/install-deps.sh
# fetches the package with `apt-get source --download-only`; here it is
# checked, unpacked and built as a static library with the same toolchain.
# The result stays in the build folder, so only a new build folder builds it
# again.
#
# Provides the imported target JPEG::JPEG, as find_package(JPEG) does on
# Linux.

include(ExternalProject)

# The same version as scripts/install-deps.sh fetches.
set(BRISANDER_JPEG_PACKAGE_VERSION 2.1.5-2)
# The source package's description, signed by its Debian maintainer, lists
# the checksums of the tarballs; pinning its own checksum here ties the
# build to exactly that package.
set(BRISANDER_JPEG_DSC_SHA256 d718ead0dfbcbc8523665c02a7f7152e31039ded641d022868722623bb3b486d)

if(DEFINED ENV{XDG_CACHE_HOME})
  set(default_sources "$ENV{XDG_CACHE_HOME}/brisander/deb-src")
else()
  set(default_sources "$ENV{HOME}/.cache/brisander/deb-src")
endif()
set(BRISANDER_DEB_SOURCES "${default_sources}" CACHE PATH
  "Folder with Debian source packages fetched by scripts/install-deps.sh")

set(jpeg_dsc "${BRISANDER_DEB_SOURCES}/libjpeg-turbo_${BRISANDER_JPEG_PACKAGE_VERSION}.dsc")
if(NOT EXISTS "${jpeg_dsc}")
  message(FATAL_ERROR "${jpeg_dsc} is missing: run scripts/install-deps.sh")
endif()
file(SHA256 "${jpeg_dsc}" dsc_hash)
if(NOT dsc_hash STREQUAL BRISANDER_JPEG_DSC_SHA256)
  message(FATAL_ERROR "${jpeg_dsc} is not the expected source package (SHA-256 ${dsc_hash})")
endif()

find_program(NASM nasm REQUIRED)

set(jpeg_root "${CMAKE_BINARY_DIR}/libjpeg-turbo")
set(jpeg_library "${jpeg_root}/install/lib/libjpeg.a")
set(jpeg_include "${jpeg_root}/install/include")

# dpkg-source checks the description's signature against the Debian keyring
# (scripts/install-deps.sh installs it) and the tarballs against the
# description's checksums, and applies Debian's patches.
ExternalProject_Add(libjpeg_turbo_build
  PREFIX "${jpeg_root}"
  DOWNLOAD_COMMAND ${CMAKE_COMMAND} -E rm -rf <SOURCE_DIR>
  COMMAND dpkg-source --no-copy --require-valid-signature -x "${jpeg_dsc}" <SOURCE_DIR>
  UPDATE_COMMAND ""
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    -DCMAKE_ASM_NASM_COMPILER=${NASM}
    # The library's own build predates this policy; NEW is its documented
    # behaviour and keeps the build log free of CMake's notice.
    -DCMAKE_POLICY_DEFAULT_CMP0058=NEW
    -DENABLE_SHARED=OFF
    -DENABLE_STATIC=ON
    -DWITH_TURBOJPEG=OFF
    -DREQUIRE_SIMD=ON
  INSTALL_DIR "${jpeg_root}/install"
  BUILD_BYPRODUCTS "${jpeg_library}"
  # Only the library and its headers; no tools, no documentation.
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy
    <SOURCE_DIR>/jpeglib.h <SOURCE_DIR>/jerror.h <SOURCE_DIR>/jmorecfg.h <BINARY_DIR>/jconfig.h
    <INSTALL_DIR>/include
  COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libjpeg.a <INSTALL_DIR>/lib/libjpeg.a)

file(MAKE_DIRECTORY "${jpeg_include}" "${jpeg_root}/install/lib")
add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
set_target_properties(JPEG::JPEG PROPERTIES
  IMPORTED_LOCATION "${jpeg_library}"
  INTERFACE_INCLUDE_DIRECTORIES "${jpeg_include}")
add_dependencies(JPEG::JPEG libjpeg_turbo_build)
