cmake_minimum_required(VERSION 3.25)
# Fails when a file of one layer includes a header of a layer above it.
# Run as: cmake -DSOURCE_DIR=<tree> -DLAYERS=<folder>,<folder>,... -P cmake/check_layers.cmake
# LAYERS are the layer folders bottom to top, as the build lists them (TOL_LAYER_DIRS), so a
# folder that the build knows cannot be missing here. A subfolder belongs to its folder's layer.
if(NOT LAYERS)
  message(FATAL_ERROR "give the layer folders, bottom to top: -DLAYERS=platform,app,...")
endif()
string(REPLACE "," ";" layers "${LAYERS}")

# Upward includes that are being moved behind seams; this list only shrinks.
set(known_upward
)

function(layer_of path out)
  set(index 0)
  foreach(folder IN LISTS layers)
    if(path STREQUAL folder OR path MATCHES "^${folder}/")
      set(${out} ${index} PARENT_SCOPE)
      return()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

set(found 0)
foreach(top IN LISTS layers)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.cpp ${SOURCE_DIR}/${top}/*.inc)
  foreach(f IN LISTS files)
    get_filename_component(dir "${f}" DIRECTORY)
    layer_of("${dir}" own)
    file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
      get_filename_component(incdir "${inc}" DIRECTORY)
      layer_of("${incdir}" theirs)
      if(theirs GREATER own AND NOT "${f} ${inc}" IN_LIST known_upward)
        message("${f}: includes \"${inc}\" from a layer above")
        math(EXPR found "${found} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} include(s) run upward; call up through a seam instead")
endif()
