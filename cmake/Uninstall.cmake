# SPDX-License-Identifier: GPL-3.0-or-later
# Removes what the last `cmake --install` of a build tree installed, file by
# file as its install_manifest.txt lists them, and then brings the desktop's
# caches of that prefix up to date again.
#   cmake -DKARVEL16_MANIFEST=<build>/install_manifest.txt -P cmake/Uninstall.cmake
if(NOT KARVEL16_MANIFEST OR NOT EXISTS "${KARVEL16_MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: no install manifest '${KARVEL16_MANIFEST}' "
                      "(it is written by cmake --install)")
endif()
file(STRINGS "${KARVEL16_MANIFEST}" installed)
set(failed "")
foreach(file IN LISTS installed)
  # The data folder, told by where the savefile type went.
  if(file MATCHES "^(.*)/mime/packages/[^/]+\\.xml$")
    set(KARVEL16_SHARE_DIR "${CMAKE_MATCH_1}")
  endif()
  if(NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")
    message(STATUS "Already gone: ${file}")
    continue()
  endif()
  message(STATUS "Removing: ${file}")
  file(REMOVE "${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    list(APPEND failed "${file}")
  endif()
endforeach()
if(KARVEL16_SHARE_DIR)
  include(${CMAKE_CURRENT_LIST_DIR}/UpdateDesktopCaches.cmake)
endif()
if(failed)
  list(JOIN failed "\n  " failed)
  message(FATAL_ERROR "Could not remove:\n  ${failed}")
endif()
