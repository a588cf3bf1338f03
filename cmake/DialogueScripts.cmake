include_guard(GLOBAL)

# marivane_dialogue_scripts(<target> SOURCE_DIR <dir> OUTPUT_DIR <dir>)
# Compiles every *.dlg below SOURCE_DIR with marivane-dialogue into OUTPUT_DIR, at the same
# relative path with the extension .dlgc, and adds <target> (built by default) that makes them
# all. A script is recompiled when it or the tool changes. Used for the built-in resources and
# for the content folders the package packer reads. <target>_OUTPUTS lists the compiled files.
function(marivane_dialogue_scripts target)
  cmake_parse_arguments(D "" "SOURCE_DIR;OUTPUT_DIR" "" ${ARGN})
  if(NOT D_SOURCE_DIR OR NOT D_OUTPUT_DIR)
    message(FATAL_ERROR "marivane_dialogue_scripts needs SOURCE_DIR and OUTPUT_DIR")
  endif()
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${D_SOURCE_DIR}/*.dlg)
  set(outputs "")
  foreach(script ${scripts})
    file(RELATIVE_PATH relative ${D_SOURCE_DIR} ${script})
    string(REGEX REPLACE "\\.dlg$" ".dlgc" relative ${relative})
    set(output ${D_OUTPUT_DIR}/${relative})
    add_custom_command(OUTPUT ${output}
      COMMAND marivane-dialogue compile ${script} -o ${output}
      DEPENDS ${script} marivane-dialogue
      COMMENT "Compiling dialogue script ${relative}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  set(${target}_OUTPUTS ${outputs} PARENT_SCOPE)
endfunction()
