# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the desktop's caches of one data folder up to date after files were
# installed into it or removed from it: the MIME database (update-mime-database),
# the menu's type-to-program table (update-desktop-database) and the hicolor
# icon theme. A tool that is not installed is skipped; one that fails is
# reported, the files themselves stay as they are.
#   KARVEL16_SHARE_DIR: the data folder, e.g. /usr/local/share
# Nothing is done in a staged install (DESTDIR): a package's triggers do it
# on the machine it is installed on.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  message(STATUS "Staged install: the desktop caches are left to the package manager")
  return()
endif()
if(NOT KARVEL16_SHARE_DIR)
  message(FATAL_ERROR "UpdateDesktopCaches.cmake: KARVEL16_SHARE_DIR is not set")
endif()

# karvel16_update_cache(<program> <folder> <argument>...)
function(karvel16_update_cache program folder)
  find_program(tool ${program} NO_CACHE)
  if(NOT tool)
    message(STATUS "Not found, so not run: ${program} (${folder})")
    return()
  endif()
  if(NOT IS_DIRECTORY "${folder}")
    return()
  endif()
  message(STATUS "Updating: ${program} ${folder}")
  execute_process(COMMAND ${tool} ${ARGN} "${folder}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(WARNING "${program} ${folder} failed (${status}): programs may not see the "
                    "change until the cache is rebuilt")
  endif()
endfunction()

# A folder left without type definitions or without menu entries (after an
# uninstall) gets no cache: an empty one would only stay behind.
file(GLOB definitions "${KARVEL16_SHARE_DIR}/mime/packages/*.xml")
if(definitions)
  karvel16_update_cache(update-mime-database "${KARVEL16_SHARE_DIR}/mime")
endif()
file(GLOB entries "${KARVEL16_SHARE_DIR}/applications/*.desktop")
if(entries)
  karvel16_update_cache(update-desktop-database "${KARVEL16_SHARE_DIR}/applications" -q)
endif()
# An icon cache is rebuilt only where the theme has one (or its index): a
# folder without a cache is read as it is, and a cache written here and then
# left stale by the next program installed without one would hide its icons.
# Such a folder only needs its time changed, which tells the desktop to look again.
set(hicolor "${KARVEL16_SHARE_DIR}/icons/hicolor")
if(EXISTS "${hicolor}/icon-theme.cache" OR EXISTS "${hicolor}/index.theme")
  karvel16_update_cache(gtk-update-icon-cache "${hicolor}" -q -t -f)
elseif(IS_DIRECTORY "${hicolor}")
  file(TOUCH_NOCREATE "${hicolor}")
endif()
