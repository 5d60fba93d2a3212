# Writes OUTPUT, a header with one digest for each kind of job, taken over the code that can change what it bakes.
# The digests are part of the cache's keys, so that editing the level baker doesn't rebake the sounds.

set(header "#pragma once\n\nnamespace vantrel::bake::code_version {\n")

function(add_version kind)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  file(GLOB_RECURSE files ${ARGN})
  set(sums "")
  foreach(file IN LISTS files)
    file(SHA256 ${file} sum)
    string(APPEND sums ${sum})
  endforeach()
  string(SHA256 version "${sums}")
  set(header "${header}inline constexpr char ${kind}[] = \"${version}\";\n" PARENT_SCOPE)
endfunction()

add_version(levels art/* level/*)
add_version(sound sound/*)
add_version(interface art/raster.* art/encode.* clips/picture_job.*)
add_version(tables art/xml.* tables.*)

file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${header}}\n")
