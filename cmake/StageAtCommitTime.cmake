# Run by cpack once the package's files are staged: each gets the time of
# the commit it was built from, so that two builds of one commit make the
# same archive, byte for byte. SOURCE_DATE_EPOCH, where the builder sets
# it, names that time; else the checkout's last commit does, read now, as
# the files are packed; outside a Git checkout the files keep their times.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch)
  execute_process(COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY ${CPACK_BRISANDER_SOURCE_DIR}
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(epoch)
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  execute_process(COMMAND touch --no-dereference --date=@${epoch} ${staged} COMMAND_ERROR_IS_FATAL ANY)
endif()
