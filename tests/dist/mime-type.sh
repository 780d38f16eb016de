#!/usr/bin/env bash
# The savefile type against SVG images: installs the shared-mime-info package
# into a temporary data directory and asks GIO for the type of a demo savefile
# named x.svg, of a real SVG image and of other binary bytes named *.svg, with
# the system's types alone and with the package added.
#   usage: mime-type.sh MIME_PACKAGE.xml KARVEL16_CLI SVG_IMAGE
set -euo pipefail
package=$1 cli=$2 image=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/mime/packages" "$work/home" "$work/files"
cp "$package" "$work/data/mime/packages/"
XDG_DATA_DIRS="$work/data" update-mime-database "$work/data/mime"
"$cli" demo "$work/files/x.svg" >/dev/null
cp "$image" "$work/files/image.svg"
# Binary, and one byte away from a savefile's start.
printf '\000\011\010\000binary' >"$work/files/other.svg"

status=0
# expect DATA_DIRS FILE TYPE
expect() {
  local got
  got=$(XDG_DATA_HOME="$work/home" XDG_DATA_DIRS="$1" gio info -a standard::content-type "$2" |
    sed -n 's/^ *standard::content-type: //p')
  if [ "$got" = "$3" ]; then
    echo "ok: $(basename "$2") is $got"
  else
    echo "FAIL: $(basename "$2") is '$got', expected '$3' (data dirs $1)"
    status=1
  fi
}
# The system's types alone take the savefile for an image: the case the package is for.
expect /usr/share "$work/files/x.svg" image/svg+xml
expect "$work/data:/usr/share" "$work/files/x.svg" application/x-orvane-savefile
expect "$work/data:/usr/share" "$work/files/image.svg" image/svg+xml
expect "$work/data:/usr/share" "$work/files/other.svg" image/svg+xml
exit "$status"
