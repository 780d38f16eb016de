#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the build of the Debian package (`make deb`) in BUILD_DIR: for
# /usr, without the tests, with exactly the compiler and linker flags that
# dpkg-buildflags gives (so DEB_BUILD_OPTIONS such as noopt work), with every
# hardening feature (bindnow: -z now). The build type None adds no flags of
# CMake's own (Release would append -O3 -DNDEBUG).
#   usage: configure-deb.sh [BUILD_DIR] [CMAKE_OPTION...]
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-build/deb}")
shift || true
# dpkg-buildflags maps the folder it runs in (the source tree) to "." in the
# debugging information.
cd "$source"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all${DEB_BUILD_MAINT_OPTIONS:+ $DEB_BUILD_MAINT_OPTIONS}"
# Set as cache entries, so that a later run with other options takes effect.
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DBUILD_TESTING=OFF -DKARVEL16_BUILD_BENCH=OFF "$@"
