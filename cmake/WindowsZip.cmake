# SPDX-License-Identifier: GPL-3.0-or-later
# Makes karvel16-cli-VERSION-windows-x86_64.zip in the Windows build folder:
# the program (stripped), README.md and LICENSE, in a folder of that name.
#   cmake -DBUILD=build/windows -DSOURCE=. -P cmake/WindowsZip.cmake
cmake_path(ABSOLUTE_PATH BUILD NORMALIZE)
file(STRINGS ${BUILD}/CMakeCache.txt version REGEX "^CMAKE_PROJECT_VERSION:")
string(REGEX REPLACE ".*=" "" version "${version}")
file(STRINGS ${SOURCE}/CMakeLists.txt prerelease REGEX "set\\(KARVEL16_PRERELEASE")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" prerelease "${prerelease}")
set(name karvel16-cli-${version}${prerelease}-windows-x86_64)
set(stage ${BUILD}/zip/${name})
file(REMOVE_RECURSE ${BUILD}/zip)
file(MAKE_DIRECTORY ${stage})
execute_process(COMMAND x86_64-w64-mingw32-strip -o ${stage}/karvel16-cli.exe
                        ${BUILD}/cli/karvel16-cli.exe COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${SOURCE}/README.md ${SOURCE}/LICENSE DESTINATION ${stage})
file(REMOVE ${BUILD}/${name}.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${BUILD}/${name}.zip --format=zip ${name}
                WORKING_DIRECTORY ${BUILD}/zip COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Made ${BUILD}/${name}.zip")
