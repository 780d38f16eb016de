# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit ARM Linux with clang and Debian's arm64 cross
# packages (libstdc++-12-dev-arm64-cross, libc6-dev-arm64-cross, lld); the
# programs and tests run under qemu-user (package qemu-user).
#   cmake --preset arm64   (scripts/setup-deps.sh --arm64 installs what it needs)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KARVEL16_CROSS_TRIPLE aarch64-linux-gnu)
set(KARVEL16_CROSS_ROOT /usr/${KARVEL16_CROSS_TRIPLE})

set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${KARVEL16_CROSS_TRIPLE})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${KARVEL16_CROSS_TRIPLE})
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-fuse-ld=lld")

# Libraries come from the cross root only; header-only packages (CLI11,
# nlohmann-json) are found where Debian installs them for every architecture.
set(CMAKE_FIND_ROOT_PATH ${KARVEL16_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# ctest, test discovery and the CLI tests run the ARM programs through this.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${KARVEL16_CROSS_ROOT})
