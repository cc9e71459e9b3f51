cmake_minimum_required(VERSION 3.25)
# Fails when a mode, window or actor message id (MM_, UM_, UIWM_, AM_) is defined
# outside its family header, or when one name is defined twice.
# Run as: cmake -DSOURCE_DIR=<tree> -P cmake/check_message_ids.cmake
set(family_headers
  "app/mode_msg.h"
  "ui/window_msg.h"
  "world/actor_msg.h")

# A definition: the name followed by a single '=' (not '==').
set(definition "(^|[^A-Za-z0-9_])(MM|UM|UIWM|AM)_[A-Z0-9_]+[ \t]*=([^=]|$)")

set(files)
foreach(top platform app render resource ui net session world actor game windows effect tests tools fuzz bench)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.hpp ${SOURCE_DIR}/${top}/*.cpp ${SOURCE_DIR}/${top}/*.inc)
  list(APPEND files ${found})
endforeach()
file(GLOB top_level RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(APPEND files ${top_level})

set(errors 0)
set(defined)
foreach(f IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "${definition}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "(MM|UM|UIWM|AM)_[A-Z0-9_]+[ \t]*=([^=]|$)" hit "${line}")
    string(REGEX REPLACE "[ \t]*=.*" "" name "${hit}")
    if(NOT f IN_LIST family_headers)
      message("${f}: defines ${name}; message ids belong in ${family_headers}")
      math(EXPR errors "${errors} + 1")
    elseif(name IN_LIST defined)
      message("${f}: ${name} is defined a second time")
      math(EXPR errors "${errors} + 1")
    else()
      list(APPEND defined ${name})
    endif()
  endforeach()
endforeach()

list(LENGTH defined count)
if(count EQUAL 0)
  message(FATAL_ERROR "no message ids found under ${SOURCE_DIR}")
endif()
if(errors GREATER 0)
  message(FATAL_ERROR "${errors} message id definition(s) out of place")
endif()
