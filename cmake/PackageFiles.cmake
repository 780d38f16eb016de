# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack in the staged tree of the Debian package, after the install
# and before the archive is made: compresses the manual pages and adds the
# package's copyright and changelog files (/usr/share/doc/karvel16), as Debian
# policy asks. The version has no Debian revision: the package is a native
# one, whose changelog is changelog.gz.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}/bin")
  message(FATAL_ERROR "PackageFiles.cmake: no staged install in ${root}")
endif()
find_program(gzip gzip REQUIRED NO_CACHE)

# gzip -n -9: the best compression, without the name and time, so that the
# package is the same from build to build.
function(karvel16_gzip file)
  execute_process(COMMAND ${gzip} -n -9 -f "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed (${status})")
  endif()
endfunction()

file(GLOB pages "${root}/share/man/man1/*.1")
foreach(page IN LISTS pages)
  karvel16_gzip("${page}")
endforeach()

set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(READ "${CPACK_KARVEL16_SOURCE_DIR}/dist/copyright" copyright)
file(WRITE "${doc}/copyright" "${copyright}")
# string(TIMESTAMP) takes SOURCE_DATE_EPOCH when it is set.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc}/changelog"
     "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
     "  * Package built from the source tree by CPack.\n\n"
     " -- ${CPACK_PACKAGE_CONTACT}  ${date}\n")
karvel16_gzip("${doc}/changelog")

# The compilers' notes (.comment), which Debian's own tools strip too.
find_program(objcopy objcopy NO_CACHE)
if(objcopy)
  file(GLOB programs "${root}/bin/*")
  foreach(program IN LISTS programs)
    execute_process(COMMAND ${objcopy} --remove-section=.comment "${program}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "objcopy ${program} failed (${status})")
    endif()
  endforeach()
endif()

# What lintian would remark on purpose: the warning text "I could't load part
# of your character's data!" keeps its wording; karvel16-cli is a static PIE,
# which lintian takes for a shared library without its NEEDED entries, linked
# so on purpose (a fast start).
set(overrides "${root}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
set(lines "# The warning's wording is kept as it is.\n")
foreach(program karvel16 karvel16-cli)
  string(APPEND lines
         "${CPACK_PACKAGE_NAME}: spelling-error-in-binary could't couldn't [usr/bin/${program}]\n")
endforeach()
if(CPACK_KARVEL16_CLI_STATIC_PIE)
  string(APPEND lines "# A static PIE, linked so on purpose, for a fast start.\n"
         "${CPACK_PACKAGE_NAME}: shared-library-lacks-prerequisites [usr/bin/karvel16-cli]\n")
endif()
file(WRITE "${overrides}/${CPACK_PACKAGE_NAME}" "${lines}")
