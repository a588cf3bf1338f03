# Writes the build number into the resource root as the text resource "app_build", which
# the version label shows after the version. The number is NUMBER when given, else the
# count of commits of the source checkout; without either the resource is removed and the
# label shows the version alone. The file is rewritten only when the number changes.
set(number "${NUMBER}")
if(number STREQUAL "")
  find_program(GIT git)
  if(GIT)
    execute_process(COMMAND ${GIT} rev-list --count HEAD WORKING_DIRECTORY ${SRC}
      OUTPUT_VARIABLE number OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
      set(number "")
    endif()
  endif()
endif()

set(file ${DST}/app_build.txt)
if(number STREQUAL "")
  file(REMOVE ${file})
  return()
endif()
if(EXISTS ${file})
  file(READ ${file} written)
  if(written STREQUAL number)
    return()
  endif()
endif()
file(WRITE ${file} "${number}")
