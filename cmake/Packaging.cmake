# What an installation holds (`cmake --install`; the Debian package of
# debian/ installs with these rules) and, from a release build of Windows,
# the ZIP of Brisander.scr and the source archive that it names.

set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)

if(WIN32)
  # Text files as Notepad reads them on every Windows: CRLF line ends,
  # UTF-8 with a byte-order mark, and a .txt name that opens in it.
  function(brisander_windows_text source name)
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    string(ASCII 239 187 191 byte_order_mark)
    file(WRITE ${packaging_dir}/${name} "${byte_order_mark}${text}")
    install(FILES ${packaging_dir}/${name} DESTINATION .)
  endfunction()

  # The README names the source archive, which cpack makes too.
  set(CPACK_SOURCE_GENERATOR TGZ)
  set(CPACK_SOURCE_PACKAGE_FILE_NAME brisander-${PROJECT_VERSION}-source)
  set(BRISANDER_SOURCE_ARCHIVE ${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz)
  set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/\\\\.ci/" "\\\\.swp$")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt ${packaging_dir}/README.in @ONLY)
  brisander_windows_text(${packaging_dir}/README.in README.txt)
  brisander_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
  brisander_windows_text(${PROJECT_SOURCE_DIR}/src/resources/CREDITS CREDITS.txt)
  install(TARGETS brisander RUNTIME DESTINATION .)

  # Packages come only from a release build; a sanitizer build would make
  # one of the same name and version.
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(CPACK_PACKAGE_NAME brisander)
    set(CPACK_PACKAGE_VENDOR "Quennick")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo screen saver with 25 transitions")
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
    set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME Brisander-${PROJECT_VERSION}-win32)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    # Packed files carry the time of the commit (see the script).
    set(CPACK_BRISANDER_SOURCE_DIR ${PROJECT_SOURCE_DIR})
    set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StageAtCommitTime.cmake)
    include(CPack)

    # The installer, beside the ZIP: `cmake --build <dir> --target installer`.
    find_program(MAKENSIS makensis)
    if(MAKENSIS)
      set(installer ${CPACK_PACKAGE_DIRECTORY}/Brisander-${PROJECT_VERSION}-setup.exe)
      add_custom_command(OUTPUT ${installer}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CPACK_PACKAGE_DIRECTORY}
        COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8
          -DVERSION=${PROJECT_VERSION}
          -DSCR=$<TARGET_FILE:brisander>
          -DICON=${PROJECT_SOURCE_DIR}/src/win32/Brisander.ico
          -DREADME=${packaging_dir}/README.txt
          -DLICENSE=${packaging_dir}/LICENSE.txt
          -DCREDITS=${packaging_dir}/CREDITS.txt
          -DOUTFILE=${installer}
          ${PROJECT_SOURCE_DIR}/packaging/windows/Brisander.nsi
        DEPENDS brisander ${PROJECT_SOURCE_DIR}/packaging/windows/Brisander.nsi
          ${packaging_dir}/README.txt ${packaging_dir}/LICENSE.txt ${packaging_dir}/CREDITS.txt
        VERBATIM)
      add_custom_target(installer DEPENDS ${installer})
    endif()
  endif()
else()
  include(GNUInstallDirs)
  set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/brisander)

  # Manual pages, compressed as Debian wants them.
  function(brisander_gzip source output)
    configure_file(${source} ${packaging_dir}/${output} @ONLY)
    execute_process(COMMAND gzip -9nf ${packaging_dir}/${output} COMMAND_ERROR_IS_FATAL ANY)
  endfunction()
  brisander_gzip(${PROJECT_SOURCE_DIR}/packaging/linux/brisander.6 brisander.6)
  brisander_gzip(${PROJECT_SOURCE_DIR}/packaging/linux/brisander-reg.1 brisander-reg.1)

  install(TARGETS brisander brisander-reg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${packaging_dir}/brisander.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${packaging_dir}/brisander-reg.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/src/resources/CREDITS DESTINATION ${doc_dir})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/brisander.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/brisander.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  # XScreenSaver: the program where the daemon and its settings app look
  # for screen savers, the description and the options for the settings
  # app, and the entry for desktops that list screen savers.
  file(CREATE_LINK ../../bin/brisander ${packaging_dir}/brisander SYMBOLIC)
  install(FILES ${packaging_dir}/brisander DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/brisander.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/brisander-screensaver.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers RENAME brisander.desktop)
endif()
