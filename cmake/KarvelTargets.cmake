# Build settings shared by every target of the project, as targets to link
# rather than directory-wide flags.

# Warnings (and, with KARVEL16_SANITIZE, the address and undefined-behaviour
# sanitizers) for our own code. Every library and program links it PRIVATE;
# warnings become errors through CMAKE_COMPILE_WARNING_AS_ERROR (the `ci` preset).
add_library(karvel16_warnings INTERFACE)
target_compile_options(karvel16_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(KARVEL16_SANITIZE)
  target_compile_options(karvel16_warnings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(karvel16_warnings INTERFACE -fsanitize=address,undefined)
endif()

# karvel16_include_root(<target> <prefix> [<directory>])
# Gives <target> an include root of its own that holds only <directory> (the
# current source directory when not given), under the name <prefix>: its
# headers are included as "<prefix>/Name.h" by the target and by whoever links
# it, and nothing else of the source tree can be reached through it.
function(karvel16_include_root target prefix)
  set(directory ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 2)
    cmake_path(ABSOLUTE_PATH ARGV2 BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
               OUTPUT_VARIABLE directory)
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${directory} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
