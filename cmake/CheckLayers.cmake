# Checks that the includes of src/ point only downwards: a file of one layer
# includes files of its own layer and of the layers below it, never of a
# layer above. Every folder of src/ must be one of the layers.
#   cmake -DSOURCE_DIR=<src folder> -P CheckLayers.cmake
# Fails naming each file that includes upwards, with the include, and each
# file that lies outside the layers.

# Top to bottom.
set(layers app menu setup challenge toolkit helpers res)
list(JOIN layers " > " order)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "No source folder given: -DSOURCE_DIR=<src folder>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# The layer of a path relative to the source folder, or "" when its first
# folder is none of the layers.
function(layer_of path out)
  string(REGEX MATCH "^[^/]+/" first "${path}")
  string(REGEX REPLACE "/$" "" first "${first}")
  list(FIND layers "${first}" rank)
  if(rank LESS 0)
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "${first}" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
list(SORT files)
set(broken "")
foreach(file IN LISTS files)
  layer_of("${file}" layer)
  if(layer STREQUAL "")
    string(REGEX REPLACE "/.*$" "" first "${file}")
    string(APPEND broken "\n  ${file}: ${first} is no layer")
    continue()
  endif()
  if(NOT file MATCHES "\\.(h|cpp|rc)$")
    continue()
  endif()
  list(FIND layers "${layer}" rank)
  get_filename_component(folder "${SOURCE_DIR}/${file}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    # As the compiler finds it: beside the including file first, then below src/.
    set(target "${included}")
    if(EXISTS "${folder}/${included}")
      get_filename_component(found "${folder}/${included}" ABSOLUTE)
      file(RELATIVE_PATH target "${SOURCE_DIR}" "${found}")
    endif()
    layer_of("${target}" target_layer)
    if(target_layer STREQUAL "")
      continue()
    endif()
    list(FIND layers "${target_layer}" target_rank)
    if(target_rank LESS rank)
      string(APPEND broken "\n  ${file}: #include \"${included}\" (${target_layer} is above ${layer})")
    endif()
  endforeach()
endforeach()

if(NOT broken STREQUAL "")
  message(FATAL_ERROR "Files outside the layers, or with includes that point upwards "
                      "(the layers, from the top: ${order}):${broken}")
endif()
message(STATUS "The includes of ${SOURCE_DIR} point only downwards (the layers, from the top: ${order}).")
