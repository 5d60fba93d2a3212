# Language level, warnings and the tools that speed a build up, for every target of the project.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "The kind of build" FORCE)
endif()
# Without -DNDEBUG: a release build keeps assert() on purpose. The game's own code asserts nothing; what it checks
# it throws, and the scheduler reports the error and plays on. The assertions left are those of nlohmann-json and
# RapidXML, on their callers' preconditions, where the alternative is undefined behaviour that could reach the saves.
# A run that ends there leaves the record as last saved, since saves are only ever replaced whole.
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
# When it optimises, g++ 12 sees overlapping copies in plain std::string code (GCC bug 105329).
add_compile_options($<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-restrict>)

# Records are filled by designated initialisers, which leave the other fields at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

if(VANTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
  add_library(known_leaks INTERFACE)
  target_sources(known_leaks INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_CURRENT_LIST_DIR}/known_leaks.cpp>)
  link_libraries(known_leaks)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  find_program(MOLD mold)
  if(MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()
