#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The savefile type among the desktop's file types, asked of Qt's
# QMimeDatabase (through MIME_PROBE) and of GIO, on every kind of install:
#   - the package's: its files (a staged install for /usr) merged into one
#     data folder with the system's own definitions and menu entries, as
#     dpkg leaves /usr/share;
#   - a user's (the prefix as the user's data folder, before the system's);
#   - /usr/local and /opt (temporary prefixes of those names), each as a
#     system data folder before and after the system's.
# Everywhere a real SVG image and a text file named *.svg stay what they were
# without the editor (type, comment, parents; the image's programs, the
# default first), and a savefile named *.svg or without an extension is a
# savefile, for which the editor is offered.
#   usage: mime-type.sh BUILD_DIR MIME_PROBE KARVEL16_CLI SVG_IMAGE
set -euo pipefail
build=$1 probe=$2 cli=$3 image=$4
savefile=application/x-orvane-savefile
desktop_id=org.example.karvel16.desktop

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing of the user's or of another test's session: no home, caches,
# settings, session bus or display of theirs (GIO would start helpers on a
# bus, with their own idea of the data folders).
mkdir -p "$work/home" "$work/config" "$work/cache" "$work/empty-home" "$work/files"
mkdir -m 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_DIRS=/etc/xdg
export DBUS_SESSION_BUS_ADDRESS=disabled: GIO_USE_VFS=local GIO_USE_VOLUME_MONITOR=unix
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP
export LC_ALL=C.UTF-8

# install PREFIX [DESTDIR]: the build installed as `make install` does; the
# manifest of these installs goes to a file of its own (--component, see
# install.sh).
install_to() {
  if ! DESTDIR=${2:-} cmake --install "$build" --prefix "$1" --component Unspecified \
    >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: the install into ${2:-}$1"
    exit 1
  fi
}
install_to "$work/user"
install_to "$work/usr/local"
install_to "$work/opt/karvel16"
install_to /usr "$work/staged"
# The package's files merged with the system's, caches made as its triggers do.
merged=$work/merged
mkdir -p "$merged/mime/packages" "$merged/applications"
cp /usr/share/mime/packages/*.xml "$work/staged/usr/share/mime/packages/"*.xml "$merged/mime/packages/"
cp /usr/share/applications/*.desktop "$merged/applications/"
# The menu entry as the package has it, but for the program where it was
# staged: GIO offers no entry whose program is not there.
sed "s|=/usr/bin/|=$work/staged/usr/bin/|" "$work/staged/usr/share/applications/$desktop_id" \
  >"$merged/applications/$desktop_id"
update-mime-database "$merged/mime" >"$work/update.log" 2>&1 || { cat "$work/update.log"; exit 1; }
update-desktop-database -q "$merged/applications"

"$cli" demo "$work/files/hero.svg" >/dev/null
cp "$work/files/hero.svg" "$work/files/Hero"
cp "$image" "$work/files/image.svg"
printf 'Notes on the svg export\n' >"$work/files/x.svg"

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
# Only outside /usr does the package file speak for SVG images.
grep -q 'type="image/svg+xml"' "$work/staged/usr/share/mime/packages/org.example.karvel16.xml" &&
  fail "the package's type file declares image/svg+xml"
grep -q 'type="image/svg+xml"' "$work/usr/local/share/mime/packages/org.example.karvel16.xml" ||
  fail "the type file of /usr/local does not declare the glob of image/svg+xml"

# qt FILE prints the type with its comment and parents; gio_type FILE the type.
qt() { "$probe" "$1"; }
gio_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }

# What each program says with the system's types alone.
declare -A qt_before gio_before
export XDG_DATA_HOME=$work/empty-home XDG_DATA_DIRS=/usr/share
for file in image.svg x.svg; do
  qt_before[$file]=$(qt "$work/files/$file")
  gio_before[$file]=$(gio_type "$work/files/$file")
done
image_programs=$(gio mime image/svg+xml)
[ "${gio_before[image.svg]}" = image/svg+xml ] || fail "the system takes the image for ${gio_before[image.svg]}"
[ "${qt_before[image.svg]%%$'\t'*}" = image/svg+xml ] || fail "Qt takes the image for ${qt_before[image.svg]}"

# check WHERE DATA_HOME DATA_DIRS [QT_NAMES]
# QT_NAMES=before: Qt goes by the name alone for a savefile named *.svg (its
# database stops at the first folder whose glob fits the name, here the
# system's, which knows only the image).
check() {
  local where=$1 got failed=$status names=${4:-}
  status=0
  export XDG_DATA_HOME=$2 XDG_DATA_DIRS=$3
  for file in image.svg x.svg; do
    got=$(qt "$work/files/$file")
    [ "$got" = "${qt_before[$file]}" ] || fail "$where: Qt: $file is '$got', was '${qt_before[$file]}'"
    got=$(gio_type "$work/files/$file")
    [ "$got" = "${gio_before[$file]}" ] || fail "$where: GIO: $file is '$got', was '${gio_before[$file]}'"
  done
  for file in hero.svg Hero; do
    got=$(qt "$work/files/$file")
    if [ "$file" = hero.svg ] && [ "$names" = before ]; then
      [ "$got" = "${qt_before[image.svg]}" ] || fail "$where: Qt: $file is '$got'"
    else
      [ "$(printf '%s' "$got" | cut -f1,2)" = "$savefile"$'\t'"Orvane savefile" ] ||
        fail "$where: Qt: $file is '$got'"
    fi
    got=$(gio_type "$work/files/$file")
    [ "$got" = "$savefile" ] || fail "$where: GIO: $file is '$got'"
  done
  # The editor is offered for savefiles; the image keeps its programs.
  gio mime "$savefile" | grep -qF "$desktop_id" || fail "$where: GIO offers no editor for a savefile"
  got=$(gio mime image/svg+xml)
  [ "$got" = "$image_programs" ] || fail "$where: the programs for SVG images changed: $got"
  [ "$status" -ne 0 ] || echo "ok: $where"
  [ "$failed" -eq 0 ] || status=1
}
check "package, merged into the system's folder" "$work/empty-home" "$merged"
check "user data folder" "$work/user/share" /usr/share
for prefix in /usr/local /opt/karvel16; do
  check "$prefix first" "$work/empty-home" "$work$prefix/share:/usr/share"
  check "$prefix last" "$work/empty-home" "/usr/share:$work$prefix/share" before
done
exit "$status"
