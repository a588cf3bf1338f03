# Copies the built-in resources into the build's resource root. Script sources are
# left out: the build compiles them into the same root instead.
file(COPY ${SRC}/ DESTINATION ${DST}
  PATTERN "CMakeLists.txt" EXCLUDE
  PATTERN "*.dlg" EXCLUDE)
