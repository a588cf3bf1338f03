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

# Debug-only code lives in folders named "debug" (game/core/debug, tests/game/core/debug):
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

# marivane_module(NAME [WHOLE_ARCHIVE] [DEPS targets...]): one static library from
# every .cpp below the calling folder (its debug/ folders only in debug builds). Files
# are globbed so that adding a file never edits this list. WHOLE_ARCHIVE links every
# object file into whatever uses the module, for components that register themselves
# from static objects.
function(marivane_module name)
  cmake_parse_arguments(M "WHOLE_ARCHIVE" "INCLUDE_ROOT" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  marivane_drop_debug_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  set(lib ${name})
  if(M_WHOLE_ARCHIVE)
    set(lib ${name}_archive)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endif()
  add_library(${lib} STATIC ${sources})
  target_include_directories(${lib} PUBLIC ${M_INCLUDE_ROOT})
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
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MARIVANE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    MARIVANE_RESOURCE_ROOT="${MARIVANE_RESOURCE_ROOT}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
