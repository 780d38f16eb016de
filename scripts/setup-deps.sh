#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build needs (`setup-deps.sh build`), the
# build and the tests need (no argument), or those and the aarch64 cross
# build's (`--arm64`), but only the ones that are missing: when nothing is
# missing, neither apt-get nor sudo runs. Runs apt-get through sudo when not
# root.
set -euo pipefail

# The build: compiler, CMake 3.25, Qt 6 (with its Linguist tools, for the
# translation template), CLI11, JSON, the icons' renderer.
packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools
  libcli11-dev nlohmann-json3-dev
  librsvg2-bin
)
if [ "${1:-all}" != build ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format
    man-db groff-base
    libxml2-utils poppler-utils
    python3 python3-jsonschema
    desktop-file-utils appstream shared-mime-info libglib2.0-bin
    lintian
    qt6-translations-l10n
    qt6ct qt6-wayland weston xvfb xauth xdotool x11-utils
  )
fi
if [ "${1:-}" = "--arm64" ]; then
  # clang's aarch64 target links against these; the programs run under qemu-user.
  # GoogleTest is built from its source package, googletest.
  packages+=(googletest lld libstdc++-12-dev-arm64-cross libc6-dev-arm64-cross
    binutils-aarch64-linux-gnu qemu-user)
fi
if [ "${1:-}" = "--windows" ]; then
  # mingw-w64 with the posix thread model (std::thread); the programs and
  # tests run under wine. GoogleTest is built from its source package.
  packages+=(googletest g++-mingw-w64-x86-64-posix wine wine64)
fi
if [ "${KARVEL16_SCREENSHOT_TOOLS:-0}" = 1 ]; then
  packages+=(xvfb xauth openbox xdotool imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
