# The licence notices that go with the game: NOTICE, which names the work of others that a build carries, and the
# licences and copyright files that it points to. Included by the build, and run as a script by the `web` target:
#   cmake -DSOURCE=<project> -DFOLDER=<folder> -DBUILD=web -P notices.cmake

include_guard(GLOBAL)

set(common_notices
  /usr/share/common-licenses/Apache-2.0
  /usr/share/doc/fonts-roboto-slab/copyright
  /usr/share/doc/musescore-general-soundfont-small/copyright
  /usr/share/doc/nlohmann-json3-dev/copyright
  /usr/share/doc/librapidxml-dev/copyright)
set(desktop_notices ${common_notices} /usr/share/doc/libcli11-dev/copyright)
set(web_notices ${common_notices} /usr/share/doc/emscripten/copyright)

# Writes NOTICE and the files of `build` (desktop or web) into `folder`. A Debian copyright file is named after its
# package, as NOTICE names it.
function(write_notices source build folder)
  file(READ ${source}/packaging/NOTICE common)
  file(READ ${source}/packaging/NOTICE.${build} own)
  file(MAKE_DIRECTORY ${folder})
  file(WRITE ${folder}/NOTICE "${common}${own}")
  foreach(notice ${${build}_notices})
    if(notice MATCHES "^/usr/share/doc/([^/]+)/copyright$")
      set(name ${CMAKE_MATCH_1}.copyright)
    else()
      cmake_path(GET notice FILENAME name)
    endif()
    file(COPY_FILE ${notice} ${folder}/${name} ONLY_IF_DIFFERENT)
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  write_notices(${SOURCE} ${BUILD} ${FOLDER})
endif()
