# SPDX-License-Identifier: GPL-3.0-or-later
# Build settings shared by every target of the project, as targets to link
# rather than directory-wide flags.

# Warnings (and, with KARVEL16_SANITIZE, the address and undefined-behaviour
# sanitizers) for our own code. Every library and program links it PRIVATE;
# warnings become errors through CMAKE_COMPILE_WARNING_AS_ERROR (the `ci` preset).
add_library(karvel16_warnings INTERFACE)
target_compile_options(karvel16_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow
  # clang's -Wconversion also takes in the sign changes GCC's leaves out:
  # the same warnings with either compiler.
  $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>)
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

# karvel16_check_source_lists(<directory>...)
# Sources are listed by hand; this stops the configuration when a C++ file in
# one of the directories is in no target, so a new file (a test above all)
# cannot be left out unnoticed. A directory none of whose files is built in
# this configuration (the window without KARVEL16_BUILD_UI) is skipped.
function(karvel16_check_source_lists)
  set(listed "")
  set(pending ${PROJECT_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending directory)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirectories})
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(sources ${target} SOURCES)
      if(NOT sources)
        continue()
      endif()
      get_target_property(source_dir ${target} SOURCE_DIR)
      foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
        list(APPEND listed ${source})
      endforeach()
    endforeach()
  endwhile()
  foreach(directory IN LISTS ARGN)
    # CONFIGURE_DEPENDS: a build in an existing tree notices a new file too.
    file(GLOB present CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${directory}/*.cpp
         ${PROJECT_SOURCE_DIR}/${directory}/*.h)
    set(missing "")
    set(built FALSE)
    foreach(file IN LISTS present)
      if(file IN_LIST listed)
        set(built TRUE)
      else()
        cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
        list(APPEND missing ${file})
      endif()
    endforeach()
    if(built AND missing)
      list(JOIN missing ", " missing)
      message(FATAL_ERROR "Files in no target: ${missing}; add them to the source list "
                          "in their CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# Every test stops after a time of its own, so that a hang fails in seconds
# rather than after ctest's default of 25 minutes. The sanitizers and an
# emulator make the tests several times slower: their builds allow more.
if(KARVEL16_SANITIZE OR CMAKE_CROSSCOMPILING_EMULATOR)
  set(KARVEL16_TEST_TIMEOUT 300)
else()
  set(KARVEL16_TEST_TIMEOUT 60)
endif()
# The exhaustive loops of the tests take every KARVEL16_TEST_STRIDE-th case
# there (a number prime to 8, so that every bit of a byte is still tried);
# the plain build tries every case.
if(KARVEL16_SANITIZE OR CMAKE_CROSSCOMPILING_EMULATOR)
  set(KARVEL16_TEST_STRIDE 7)
else()
  set(KARVEL16_TEST_STRIDE 1)
endif()

# Gives each test of the calling directory that has no TIMEOUT the default
# one (the tests that GoogleTest discovers get theirs in gtest_discover_tests).
# Called at the end of each directory that adds tests.
function(karvel16_default_test_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${KARVEL16_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()
