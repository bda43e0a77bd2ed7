# The portable core is one static library per folder of src/, in layers:
# a layer may include and call only itself and the layers it declares it
# uses (and theirs). The build checks every core file's includes against
# these declarations, so that an include of a layer above fails the build.

# brisander_core_layer(<folder> [USES <folder>...] SOURCES <file>...)
# makes brisander_<folder> from src/<folder>, linked to the layers it uses.
function(brisander_core_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "USES;SOURCES")
  add_library(brisander_${folder} STATIC ${layer_SOURCES})
  target_include_directories(brisander_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set(reach ${folder})
  foreach(used IN LISTS layer_USES)
    get_property(used_reach GLOBAL PROPERTY BRISANDER_LAYER_REACH_${used})
    if(NOT used_reach)
      message(FATAL_ERROR "core layer ${folder} uses ${used}, which is not declared before it")
    endif()
    target_link_libraries(brisander_${folder} PUBLIC brisander_${used})
    list(APPEND reach ${used_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY BRISANDER_LAYER_REACH_${folder} ${reach})
  list(JOIN reach "," reach_text)
  set_property(GLOBAL APPEND PROPERTY BRISANDER_CORE_LAYERS "${folder}=${reach_text}")
  target_link_libraries(brisander_core INTERFACE brisander_${folder})
endfunction()

# The command that checks the includes of the core folders under src_dir
# against the layers declared so far.
function(brisander_layer_check_command out src_dir)
  get_property(layers GLOBAL PROPERTY BRISANDER_CORE_LAYERS)
  string(REPLACE ";" "|" layers "${layers}")
  set(${out} ${CMAKE_COMMAND} "-DSOURCE_DIR=${src_dir}" "-DLAYERS=${layers}"
    -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake PARENT_SCOPE)
endfunction()
