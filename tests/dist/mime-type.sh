#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The savefile type among the desktop's file types: installs the build into a
# temporary prefix (which updates the prefix's MIME database) and asks Qt's
# QMimeDatabase (through MIME_PROBE) and GIO what a real SVG image, savefiles
# under several names and other binary bytes named *.svg are; with the prefix
# as the user's data folder, and as a system data folder before and after
# /usr/share. An SVG image must stay exactly what it is without the package;
# a savefile is known by its content where its name says nothing.
#   usage: mime-type.sh BUILD_DIR MIME_PROBE KARVEL16_CLI SVG_IMAGE
set -euo pipefail
build=$1 probe=$2 cli=$3 image=$4
savefile=application/x-orvane-savefile
desktop_id=org.example.karvel16.desktop

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/empty-home" "$work/files"
# --component: the manifest of this install goes to a file of its own (see install.sh).
cmake --install "$build" --prefix "$work/prefix" --component Unspecified >/dev/null
"$cli" demo "$work/files/hero.svg" >/dev/null
cp "$work/files/hero.svg" "$work/files/Hero"
cp "$image" "$work/files/image.svg"
# Binary, and one byte away from a savefile's start.
printf '\000\011\010\000binary' >"$work/files/other.svg"
export LC_ALL=C.UTF-8

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
# qt FILE and gio FILE print the type (Qt: with its comment and parents).
qt() { "$probe" "$1"; }
gio_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }

# What each program says with the system's types alone.
declare -A qt_before gio_before
for file in image.svg hero.svg other.svg Hero; do
  qt_before[$file]=$(XDG_DATA_HOME="$work/empty-home" XDG_DATA_DIRS=/usr/share qt "$work/files/$file")
  gio_before[$file]=$(XDG_DATA_HOME="$work/empty-home" XDG_DATA_DIRS=/usr/share gio_type "$work/files/$file")
done
[ "${gio_before[image.svg]}" = image/svg+xml ] || fail "the system takes the image for ${gio_before[image.svg]}"

# check WHERE DATA_HOME DATA_DIRS
check() {
  local where=$1 got
  export XDG_DATA_HOME=$2 XDG_DATA_DIRS=$3
  # Every name ending in .svg is what it was without the package, to both.
  for file in image.svg hero.svg other.svg; do
    got=$(qt "$work/files/$file")
    [ "$got" = "${qt_before[$file]}" ] || fail "$where: Qt: $file is '$got', was '${qt_before[$file]}'"
    got=$(gio_type "$work/files/$file")
    [ "$got" = "${gio_before[$file]}" ] || fail "$where: GIO: $file is '$got', was '${gio_before[$file]}'"
  done
  # A savefile whose name says nothing is known by its first bytes.
  got=$(qt "$work/files/Hero")
  [ "${got%%$'\t'*}" = "$savefile" ] || fail "$where: Qt: Hero is '$got'"
  [ "$(printf '%s' "$got" | cut -f2)" = "Orvane savefile" ] || fail "$where: Qt: Hero: comment: $got"
  got=$(gio_type "$work/files/Hero")
  [ "$got" = "$savefile" ] || fail "$where: GIO: Hero is '$got'"
  # The editor is offered for savefiles, and for nothing else.
  gio mime "$savefile" | grep -qF "$desktop_id" || fail "$where: GIO offers no editor for a savefile"
  if gio mime image/svg+xml | grep -qF "$desktop_id"; then fail "$where: GIO offers the editor for SVG images"; fi
  [ "$status" -ne 0 ] || echo "ok: $where"
}
check "user data folder" "$work/prefix/share" /usr/share
check "system data folder first" "$work/empty-home" "$work/prefix/share:/usr/share"
check "system data folder last" "$work/empty-home" "/usr/share:$work/prefix/share"
exit "$status"
