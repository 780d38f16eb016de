# SPDX-License-Identifier: GPL-3.0-or-later
# Which folders an install creates, so that its uninstall can take them away
# again once they are empty (cmake/Uninstall.cmake). Run twice by the install:
#   KARVEL16_INSTALL_FOLDERS_STEP=before: first of all, notes the folders that
#     are already there where this install puts its files;
#   KARVEL16_INSTALL_FOLDERS_STEP=after: last of all, adds the folders on the
#     way to every installed file that were not there before to the install's
#     manifest, each with a trailing slash.
# Nothing is noted in a staged install (DESTDIR): a package manager keeps its
# own list of folders.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

# The install script runs without the project's policies.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)
if(KARVEL16_INSTALL_FOLDERS_STEP STREQUAL "before")
  # The prefix and the folders above it, and the folders of the depths where
  # the install puts files: bin/, share/NAME/, share/NAME/NAME/ and the icon
  # theme's share/icons/THEME/SIZE/CONTEXT/.
  set(karvel16_folders_before "")
  set(folder "${CMAKE_INSTALL_PREFIX}")
  while(1)
    if(IS_DIRECTORY "${folder}")
      list(APPEND karvel16_folders_before "${folder}")
    endif()
    get_filename_component(parent "${folder}" DIRECTORY)
    if(parent STREQUAL folder OR parent STREQUAL "")
      break()
    endif()
    set(folder "${parent}")
  endwhile()
  set(p "${CMAKE_INSTALL_PREFIX}")
  file(GLOB found LIST_DIRECTORIES true "${p}/*" "${p}/share/*" "${p}/share/*/*"
       "${p}/share/icons/*/*" "${p}/share/icons/*/*/*")
  foreach(entry IN LISTS found)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
      list(APPEND karvel16_folders_before "${entry}")
    endif()
  endforeach()
else()
  # After: the folders made by this install, deepest first.
  set(created "")
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    get_filename_component(folder "${file}" DIRECTORY)
    while(NOT folder STREQUAL "" AND NOT folder IN_LIST karvel16_folders_before
          AND NOT "${folder}/" IN_LIST created)
      if(NOT IS_DIRECTORY "${folder}")
        break()
      endif()
      list(APPEND created "${folder}/")
      get_filename_component(parent "${folder}" DIRECTORY)
      if(parent STREQUAL folder)
        break()
      endif()
      set(folder "${parent}")
    endwhile()
  endforeach()
  list(SORT created ORDER DESCENDING)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${created})
endif()
cmake_policy(POP)
