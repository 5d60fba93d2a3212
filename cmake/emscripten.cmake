# The whole of the Emscripten build, which the `web` target starts.

# The download's size matters more than speed: the time of a frame goes into drawing, which the browser does.
# For the same reason the libraries' assertions are left out here, unlike on the desktop.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -flto -DNDEBUG")
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The system's include folder would bring its C library along, so only the header-only libraries are let in.
set(library_headers ${PROJECT_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${library_headers})
foreach(header nlohmann/json.hpp rapidxml/rapidxml.hpp)
  cmake_path(GET header PARENT_PATH library)
  find_path(${library}_parent ${header} PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK ${${library}_parent}/${library} ${library_headers}/${library} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${library_headers})

# Debian's Emscripten finds its JavaScript optimiser among the system's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

add_subdirectory(src)
add_subdirectory(src/host/web)
if(VANTREL_DEVELOPER)
  add_subdirectory(tests/browser)
endif()
