cmake_minimum_required(VERSION 3.25)
# Checks that each core folder of SOURCE_DIR includes only the folders its
# layer reaches. LAYERS: "folder=reached,folders|..." (CoreLayers.cmake).
# Prints every include that goes upwards and fails when there is one.

string(REPLACE "|" ";" layers "${LAYERS}")
set(violations "")
foreach(layer IN LISTS layers)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${layer}")
  set(folder ${CMAKE_MATCH_1})
  string(REPLACE "," ";" reach "${CMAKE_MATCH_2}")
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([^\"]*)\"" _ "${line}")
      set(included ${CMAKE_MATCH_1})
      # An include without a folder is one of the application's own files.
      if(included MATCHES "^([^/]+)/")
        set(target_folder ${CMAKE_MATCH_1})
      else()
        set(target_folder "the application (src/)")
      endif()
      if(NOT target_folder IN_LIST reach)
        list(APPEND violations "${file} includes ${included}: layer ${folder} does not use ${target_folder}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "A core layer includes a layer it does not use:\n  ${text}")
endif()
