# Run by cpack once the package's files are staged: each gets the time of
# the commit it was built from (CPACK_BRISANDER_SOURCE_DATE_EPOCH), so that
# two builds of one commit make the same archive, byte for byte.
if(CPACK_BRISANDER_SOURCE_DATE_EPOCH)
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  execute_process(COMMAND touch --no-dereference --date=@${CPACK_BRISANDER_SOURCE_DATE_EPOCH} ${staged}
    COMMAND_ERROR_IS_FATAL ANY)
endif()
