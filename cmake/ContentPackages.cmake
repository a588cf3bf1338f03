include_guard(GLOBAL)

# marivane_content_packages(<target> SOURCES <dir>... OUTPUT_DIR <dir> [BASE_URL <url>]
#                           [GENERATED <dir>... DEPENDS <file>...])
# Packs the content source folders (the first holds content.json; later ones replace
# files of the same path, e.g. compiled scripts) with marivane-packer into the content
# storage folder OUTPUT_DIR, and adds <target>, built by default. It packs again when
# any source file or the packer changes. GENERATED folders come after SOURCES and are
# made by the build: they are not globbed, their files are named in DEPENDS. Without BASE_URL the boot files address the
# folder itself as file://, so a build can run on its own content.
function(marivane_content_packages target)
  cmake_parse_arguments(C "" "OUTPUT_DIR;BASE_URL" "SOURCES;GENERATED;DEPENDS" ${ARGN})
  if(NOT C_SOURCES OR NOT C_OUTPUT_DIR)
    message(FATAL_ERROR "marivane_content_packages needs SOURCES and OUTPUT_DIR")
  endif()
  set(inputs ${C_DEPENDS})
  foreach(dir ${C_SOURCES})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*)
    list(APPEND inputs ${files})
  endforeach()
  set(url_option "")
  if(C_BASE_URL)
    set(url_option --base-url ${C_BASE_URL})
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND marivane-packer ${C_SOURCES} ${C_GENERATED} --output ${C_OUTPUT_DIR} ${url_option}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${inputs} marivane-packer
    COMMENT "Packing content into ${C_OUTPUT_DIR}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()
