#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix as `make install` does (stripped)
# and checks that the programs and the desktop files land where a Linux
# desktop looks for them, that the menu entry starts the program by its path
# under that prefix, that the install left the prefix's caches up to date, and
# that the uninstall takes every file and every folder it made away again.
#   usage: install.sh BUILD_DIR APP_ID DESKTOP_FILE_VALIDATE
set -euo pipefail
build=$1 id=$2 validate=$3
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
# Already there before the install: an empty folder and another program's
# icon, which the uninstall must leave as they are.
mkdir -p "$prefix/share/applications" "$prefix/share/icons/hicolor/48x48/apps"
printf 'icon' >"$prefix/share/icons/hicolor/48x48/apps/other.png"
# --component: the manifest of this install goes to a file of its own, not to
# the install_manifest.txt of the user's own `make install`.
cmake --install "$build" --prefix "$prefix" --strip --component Unspecified >"$work/log"
manifest=$build/install_manifest_Unspecified.txt

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
for file in bin/karvel16 bin/karvel16-cli; do
  [ -x "$prefix/$file" ] || fail "$file is missing or not executable"
  # Stripped: no symbol table left.
  if readelf -S "$prefix/$file" | grep -qE '\.symtab|\.debug_info'; then fail "$file is not stripped"; fi
done
for file in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/mime/packages/$id.xml" "share/icons/hicolor/scalable/apps/$id.svg" \
  share/icons/hicolor/scalable/mimetypes/application-x-orvane-savefile.svg \
  share/man/man1/karvel16.1 share/man/man1/karvel16-cli.1 \
  share/karvel16/translations/karvel16_de.qm; do
  [ -f "$prefix/$file" ] || fail "$file is missing"
done
for size in 16 22 24 32 48 64 128 256; do
  for png in "apps/$id.png" mimetypes/application-x-orvane-savefile.png; do
    png="$prefix/share/icons/hicolor/${size}x${size}/$png"
    if [ ! -f "$png" ]; then
      fail "${png#"$prefix"/} is missing"
      continue
    fi
    # A PNG gives its width and height as two big-endian words at byte 16.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
      awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
    [ "$width x $height" = "$size x $size" ] || fail "${png#"$prefix"/} is $width x $height"
  done
done

# The menu entry, as installed: valid, and starting the program of this prefix.
entry=$prefix/share/applications/$id.desktop
if [ -f "$entry" ]; then
  remarks=$("$validate" "$entry" 2>&1) || fail "desktop-file-validate: $remarks"
  [ -z "$remarks" ] || fail "desktop-file-validate: $remarks"
  grep -qxF "Exec=$prefix/bin/karvel16 %f" "$entry" || fail "menu entry: $(grep '^Exec=' "$entry")"
  grep -qxF "TryExec=$prefix/bin/karvel16" "$entry" || fail "menu entry: $(grep '^TryExec=' "$entry")"
fi
# The caches the install brought up to date.
[ -f "$prefix/share/mime/mime.cache" ] || fail "the MIME database of the prefix was not updated"
grep -qF "application/x-orvane-savefile=$id.desktop" "$prefix/share/applications/mimeinfo.cache" ||
  fail "the menu's type table of the prefix was not updated"

# The uninstall removes every installed file and updates the caches again.
cmake -DKARVEL16_MANIFEST="$manifest" -P "$here/../../cmake/Uninstall.cmake" >"$work/log" ||
  fail "uninstall: $(cat "$work/log")"
# Every file and every folder the install made is gone (the MIME database and
# the menu's type table it emptied with them); what was there stays.
left=$(cd "$prefix" && find . -mindepth 1 | sort | tr '\n' ' ')
expected='./share ./share/applications ./share/icons ./share/icons/hicolor '
expected+='./share/icons/hicolor/48x48 ./share/icons/hicolor/48x48/apps '
expected+='./share/icons/hicolor/48x48/apps/other.png '
[ "$left" = "$expected" ] || fail "left after the uninstall: $left"

[ "$status" -eq 0 ] && echo "ok: installed, checked and uninstalled under the prefix"
exit "$status"
