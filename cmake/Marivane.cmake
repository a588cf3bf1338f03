# Build conventions shared by every module.

add_compile_options(-Wall -Wextra)

if(MARIVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(MARIVANE_FUZZ)
  # Libraries get coverage instrumentation; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Debug-only code lives in folders named "debug" (game/debug, tests/game/debug):
# a release build (MARIVANE_DEBUG_BUILD off) leaves those sources out of the list named
# by `var`, so none of the debug tools reaches its binary. Paths are matched below `base`,
# so a checkout inside a folder called "debug" loses nothing.
function(marivane_drop_debug_sources var base)
  if(MARIVANE_DEBUG_BUILD)
    return()
  endif()
  set(kept "")
  foreach(file IN LISTS ${var})
    file(RELATIVE_PATH relative ${base} ${file})
    if(NOT relative MATCHES "(^|/)debug/")
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# Each module sees only the folders of the modules it links, so an include against the
# layer order fails to compile, whatever its spelling. A module's files are staged under
# build/stage/<module>/ as real folders of per-file links, at their path below the include
# root; the module compiles its staged sources and publishes its stage as its only include
# folder. A relative include resolves inside the stage, where the other layers' folders do
# not exist (a folder link would let "../" climb back into the source tree).
set(MARIVANE_STAGE ${CMAKE_BINARY_DIR}/stage)

# marivane_module(NAME [WHOLE_ARCHIVE] ROOT <dir> [FOLDERS <dir>...] [DEPS targets...]
#                 [PRIVATE_DEPS targets...]): one static library from every .cpp below the
# FOLDERS (relative to the calling folder; the calling folder itself when none are given),
# debug/ folders only in debug builds. ROOT is the include root the module's own paths
# start from ("game/core/save/Game.h" below the source root). Files are globbed so that
# adding a file never edits a list. WHOLE_ARCHIVE links every object file into whatever
# uses the module, for components that register themselves from static objects.
function(marivane_module name)
  cmake_parse_arguments(M "WHOLE_ARCHIVE" "ROOT" "FOLDERS;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT M_ROOT)
    message(FATAL_ERROR "marivane_module(${name}) needs ROOT")
  endif()
  if(NOT M_FOLDERS)
    set(M_FOLDERS .)
  endif()
  set(stage ${MARIVANE_STAGE}/${name})
  file(REMOVE_RECURSE ${stage})
  set(sources "")
  foreach(folder ${M_FOLDERS})
    get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    marivane_drop_debug_sources(files ${folder})
    foreach(file ${files})
      file(RELATIVE_PATH relative ${M_ROOT} ${file})
      get_filename_component(parent ${stage}/${relative} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${file} ${stage}/${relative} SYMBOLIC)
      if(file MATCHES "\\.cpp$")
        list(APPEND sources ${stage}/${relative})
      endif()
    endforeach()
  endforeach()
  set(lib ${name})
  if(M_WHOLE_ARCHIVE)
    set(lib ${name}_archive)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endif()
  add_library(${lib} STATIC ${sources})
  target_include_directories(${lib} PUBLIC ${stage})
  # __FILE__ and debug information name the real source files.
  target_compile_options(${lib} PUBLIC -ffile-prefix-map=${stage}=${M_ROOT})
  target_link_libraries(${lib} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  if(MARIVANE_DEBUG_BUILD)
    target_compile_definitions(${lib} PUBLIC MARIVANE_DEBUG_BUILD=1)
  endif()
endfunction()

# marivane_test(NAME DIR DEPS...): one GoogleTest program from every .cpp below DIR
# (its debug/ folders only in debug builds), each test registered with CTest.
# MARIVANE_TEST_DIR points at DIR for fixtures.
function(marivane_test name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  marivane_drop_debug_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name} ${sources})
  # Test helpers are included by their path below the test folder ("support/Fixture.h").
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MARIVANE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    MARIVANE_RESOURCE_ROOT="${MARIVANE_RESOURCE_ROOT}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
