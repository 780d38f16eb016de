#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the source tree with -DBUILD_TESTING=OFF, as a packager would,
# with GoogleTest and Google Benchmark made unfindable: the configuration must
# succeed, look for none of the test tools and define no test.
#   usage: without-tests.sh SOURCE_DIR
set -euo pipefail
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cmake -S "$source" -B "$work" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work.log" 2>&1; then
  cat "$work.log"
  rm -f "$work.log"
  echo "FAIL: the configuration without tests needs a test dependency (above)"
  exit 1
fi
rm -f "$work.log"
status=0
for tool in DESKTOP_FILE_VALIDATE APPSTREAMCLI LINTIAN; do
  if grep -q "^KARVEL16_$tool:" "$work/CMakeCache.txt"; then
    echo "FAIL: looked for a test tool: $(grep "^KARVEL16_$tool:" "$work/CMakeCache.txt")"
    status=1
  fi
done
grep -qx 'KARVEL16_BUILD_BENCH:BOOL=OFF' "$work/CMakeCache.txt" ||
  { echo "FAIL: the benchmarks are still on"; status=1; }
tests=$(cd "$work" && ctest -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 0 ] || { echo "FAIL: $tests tests defined"; status=1; }
[ "$status" -eq 0 ] && echo "ok: configured without the tests"
exit "$status"
