cmake_minimum_required(VERSION 3.25)
# Fails when a file of one layer includes a header of a layer above it.
# Run as: cmake -DSOURCE_DIR=<tree> -P cmake/check_layers.cmake
# Layers, bottom to top; a folder belongs to the layer of its longest listed prefix.
set(layers
  "platform"
  "app app/file"
  "render render/math"
  "resource"
  "ui ui/controls"
  "net net/crypto"
  "session"
  "world"
  "actor"
  "game"
  "windows"
  "effect")

# Upward includes that are being moved behind seams; this list only shrinks.
set(known_upward
)

function(layer_of path out)
  set(best -1)
  set(bestlen 0)
  set(index 0)
  foreach(entry IN LISTS layers)
    string(REPLACE " " ";" folders "${entry}")
    foreach(folder IN LISTS folders)
      string(LENGTH "${folder}" len)
      if((path STREQUAL folder OR path MATCHES "^${folder}/") AND len GREATER bestlen)
        set(best ${index})
        set(bestlen ${len})
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

set(found 0)
foreach(top platform app render resource ui net session world actor game windows effect)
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
