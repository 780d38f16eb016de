#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the programs and
# the desktop files land where a Linux desktop looks for them.
#   usage: install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
for file in bin/karvel16 bin/karvel16-cli; do
  [ -x "$prefix/$file" ] || fail "$file is missing or not executable"
done
for file in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/mime/packages/$id.xml" "share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -f "$prefix/$file" ] || fail "$file is missing"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  if [ ! -f "$png" ]; then
    fail "${png#"$prefix"/} is missing"
    continue
  fi
  # A PNG gives its width and height as two big-endian words at byte 16.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
  [ "$width x $height" = "$size x $size" ] || fail "${png#"$prefix"/} is $width x $height"
done
[ "$status" -eq 0 ] && echo "ok: everything installed under the prefix"
exit "$status"
