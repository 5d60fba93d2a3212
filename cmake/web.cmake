# The `web` target: the static site in web/ of the build tree. The game is compiled a second time, by Emscripten,
# in wasm/; the baked content is the one that the desktop game uses.

include(ExternalProject)

ExternalProject_Add(wasm
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PROJECT_BINARY_DIR}/wasm
  PREFIX ${PROJECT_BINARY_DIR}/wasm-steps
  CONFIGURE_COMMAND emcmake ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G Ninja
                    -DVANTREL_DEVELOPER=${VANTREL_DEVELOPER}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON
  EXCLUDE_FROM_ALL ON)

add_custom_target(web
  COMMAND node ${PROJECT_SOURCE_DIR}/tools/web/assemble.mjs ${PROJECT_BINARY_DIR}/web
          ${VANTREL_DATA_DIR} ${PROJECT_SOURCE_DIR}/src/host/web/site ${PROJECT_BINARY_DIR}/wasm/shipped
  # The site carries the font, the props and the sounds, and Emscripten's runtime in the module.
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=web -DFOLDER=${PROJECT_BINARY_DIR}/web/licences
          -P ${PROJECT_SOURCE_DIR}/cmake/notices.cmake
  COMMENT "Assembling the static site"
  VERBATIM)
add_dependencies(web wasm content)
