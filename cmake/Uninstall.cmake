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
set(folders "")
foreach(file IN LISTS installed)
  # A folder the install created (cmake/InstallFolders.cmake): taken away
  # below, once the files are gone, if nothing else is in it.
  if(file MATCHES "/$")
    list(APPEND folders "${file}")
    continue()
  endif()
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
# folder_is_empty(<variable> <folder>)
function(folder_is_empty variable folder)
  file(GLOB entries LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
  list(FILTER entries EXCLUDE REGEX "/\\.\\.?$")
  if(entries)
    set(${variable} FALSE PARENT_SCOPE)
  else()
    set(${variable} TRUE PARENT_SCOPE)
  endif()
endfunction()

if(KARVEL16_SHARE_DIR)
  # A MIME database with no type left is taken away rather than made again
  # empty: what update-mime-database writes beside packages/ (its files, and
  # a folder of one type's description per media type).
  set(mime "${KARVEL16_SHARE_DIR}/mime")
  file(GLOB packages "${mime}/packages/*.xml")
  if(IS_DIRECTORY "${mime}" AND NOT packages)
    message(STATUS "Removing the emptied MIME database: ${mime}")
    foreach(name aliases generic-icons globs globs2 icons magic mime.cache subclasses treemagic
                 types version XMLnamespaces)
      file(REMOVE "${mime}/${name}")
    endforeach()
    file(GLOB media LIST_DIRECTORIES true "${mime}/*")
    foreach(folder IN LISTS media)
      file(GLOB descriptions "${folder}/*.xml")
      file(GLOB everything LIST_DIRECTORIES true "${folder}/*")
      if(IS_DIRECTORY "${folder}" AND NOT folder MATCHES "/packages$"
         AND descriptions STREQUAL everything)
        file(REMOVE_RECURSE "${folder}")
      endif()
    endforeach()
  endif()
  # Likewise the menu's type table of a folder without menu entries.
  file(GLOB entries "${KARVEL16_SHARE_DIR}/applications/*.desktop")
  if(NOT entries)
    file(REMOVE "${KARVEL16_SHARE_DIR}/applications/mimeinfo.cache")
  endif()
  include(${CMAKE_CURRENT_LIST_DIR}/UpdateDesktopCaches.cmake)
endif()
# The folders the install created, deepest first, those left empty.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(REGEX REPLACE "/$" "" folder "${folder}")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    folder_is_empty(empty "${folder}")
    if(empty)
      message(STATUS "Removing the empty folder: ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n  " failed)
  message(FATAL_ERROR "Could not remove:\n  ${failed}")
endif()
