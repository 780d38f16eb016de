# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix:
# the posix thread model, which std::thread needs); every program is linked
# statically, so none needs a DLL beside it. The programs and tests run under
# wine (package wine), in a prefix of their own under the build folder.
#   cmake --preset windows   (scripts/setup-deps.sh --windows installs what it needs)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KARVEL16_CROSS_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${KARVEL16_CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KARVEL16_CROSS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KARVEL16_CROSS_TRIPLE}-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Libraries from the cross root only; header-only packages (CLI11,
# nlohmann-json) where Debian installs them for every architecture.
set(CMAKE_FIND_ROOT_PATH /usr/${KARVEL16_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# ctest, test discovery and the CLI tests run the programs through wine; the
# prefix is made on first use (scripts/wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
