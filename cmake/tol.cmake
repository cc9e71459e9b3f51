# Helpers shared by every folder's CMakeLists.txt.

# -Wformat=2 without -Wformat-nonliteral: the Korean formats are "..."_cp949 literals, converted
# into arrays while compiling and so no string literal a compiler checks, and the message
# table's texts are data, checked where they are used (FormatMsgText, app/msg_str.h).
# Without clang's -Wmissing-braces: the effect tables' rows give an argument record's text and
# numbers in one brace list, as the language allows for an aggregate's array member.
set(TOL_WARNINGS -Wall -Wextra -Wnon-virtual-dtor -Wformat=2 -Wno-format-nonliteral -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND TOL_WARNINGS -Wno-missing-braces)
endif()
# Every preset builds with warnings as errors; a compiler newer than CI's may turn it off.
option(TOL_WERROR "Treat every warning as an error" ON)
if(TOL_WERROR)
  list(APPEND TOL_WARNINGS -Werror)
endif()

macro(tol_find_dependencies)
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(JPEG REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
  find_package(OpenGL REQUIRED)
  find_package(X11 REQUIRED)
  if(TOL_TESTS)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
  endif()
  set_property(GLOBAL PROPERTY TOL_LIBRARIES "")
endmacro()

# tol_library(<name> [SUBDIRS <folders>...] [DEPENDS <external targets>...])
# Builds every .cpp of the calling folder (and of the named subfolders, which belong to
# the same layer) into one static library.
function(tol_library name)
  cmake_parse_arguments(ARG "" "" "SUBDIRS;DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TOL_WARNINGS})
  target_link_libraries(${name} PUBLIC Threads::Threads ${ARG_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY TOL_LIBRARIES ${name})
endfunction()

# Each layer's library links the library of the layer below it, so whatever links a layer
# gets every layer beneath it. That does not stop a call upward: a static library is only
# resolved at the final link of a program, and every program links tol_wiring, which is all
# layers. The layer_symbols build step (cmake/check_layer_symbols.cmake, CMakeLists.txt) is
# what fails on one.
# The platform modules are one layer, linked as one group. tol_all is the top of the
# chain: everything, in layer order.
function(tol_finish_libraries)
  get_property(libs GLOBAL PROPERTY TOL_LIBRARIES)
  set(platform "")
  set(layers "")
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^tol_platform_")
      list(APPEND platform ${lib})
    else()
      list(APPEND layers ${lib})
    endif()
  endforeach()
  add_library(tol_platform INTERFACE)
  string(REPLACE ";" "," group "${platform}")
  target_link_libraries(tol_platform INTERFACE "$<LINK_GROUP:RESCAN,${group}>")
  foreach(lib IN LISTS platform)
    get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
    if(deps)
      target_link_libraries(tol_platform INTERFACE ${deps})
    endif()
  endforeach()
  set(below tol_platform)
  foreach(lib IN LISTS layers)
    target_link_libraries(${lib} PUBLIC ${below})
    set(below ${lib})
  endforeach()
  add_library(tol_all INTERFACE)
  target_include_directories(tol_all INTERFACE ${CMAKE_SOURCE_DIR})
  target_link_libraries(tol_all INTERFACE ${below})
endfunction()

# tol_layer_symbol_args(<out>): the arguments of cmake/check_layer_symbols.cmake,
# "--layer <name> <library files>..." for each layer bottom to top, the platform modules
# as one layer and the composition root (tol_wiring) on top.
function(tol_layer_symbol_args out)
  get_property(libs GLOBAL PROPERTY TOL_LIBRARIES)
  set(args --layer platform)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^tol_platform_")
      list(APPEND args $<TARGET_FILE:${lib}>)
    endif()
  endforeach()
  foreach(lib IN LISTS libs)
    if(NOT lib MATCHES "^tol_platform_")
      string(REGEX REPLACE "^tol_" "" layer ${lib})
      list(APPEND args --layer ${layer} $<TARGET_FILE:${lib}>)
    endif()
  endforeach()
  list(APPEND args --layer wiring $<TARGET_FILE:tol_wiring>)
  set(${out} ${args} PARENT_SCOPE)
endfunction()

# tol_test_program(<folder>): tests/<folder>/*.cpp become the program test_<folder>
# (slashes as underscores), labelled "unit"; files ending in _e2e.cpp go to a second
# program labelled "e2e" (needs a display, run under xvfb-run). An e2e test drives a
# real client that can wait on a box or a server for ever: each has a time limit (a hang
# guard: the README walk runs the whole unit suite before its demo).
set(TOL_E2E_TIMEOUT 600)
function(tol_test_program folder)
  string(REPLACE "/" "_" pname "${folder}")
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  set(unit "")
  set(e2e "")
  foreach(f IN LISTS all)
    if(f MATCHES "_e2e\\.cpp$")
      list(APPEND e2e ${f})
    else()
      list(APPEND unit ${f})
    endif()
  endforeach()
  if(unit)
    add_executable(test_${pname} ${unit} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
    target_link_libraries(test_${pname} PRIVATE tol_wiring tol_tools tol_test_peer GTest::gtest GTest::gmock)
    target_compile_options(test_${pname} PRIVATE ${TOL_WARNINGS})
    target_compile_definitions(test_${pname} PRIVATE TOL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TOL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(test_${pname} DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS unit)
  endif()
  if(e2e)
    add_executable(test_${pname}_e2e ${e2e} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
    target_compile_definitions(test_${pname}_e2e PRIVATE TOL_E2E=1)
    target_link_libraries(test_${pname}_e2e PRIVATE tol_wiring tol_tools tol_test_peer GTest::gtest GTest::gmock)
    target_compile_options(test_${pname}_e2e PRIVATE ${TOL_WARNINGS})
    target_compile_definitions(test_${pname}_e2e PRIVATE TOL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TOL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(test_${pname}_e2e DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS e2e TIMEOUT ${TOL_E2E_TIMEOUT})
  endif()
endfunction()
