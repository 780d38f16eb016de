#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build tree with CPack (as `make deb` does,
# into a temporary folder) and checks it: its version sorts before the
# release, it holds the programs and the desktop files under /usr and nothing
# a package must not ship (the desktop's caches, which its triggers build), the
# menu entry starts /usr/bin/karvel16, and lintian finds no error or warning.
#   usage: deb.sh BUILD_DIR PACKAGE_VERSION RELEASE_VERSION
set -euo pipefail
build=$1 version=$2 release=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/log" 2>&1; then
  cat "$work/log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
deb=$(find "$work" -maxdepth 1 -name '*.deb')

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
[ "$(basename "$deb")" = "karvel16_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "package file: $(basename "$deb")"
got=$(dpkg-deb -f "$deb" Version)
[ "$got" = "$version" ] || fail "version $got, expected $version"
dpkg --compare-versions "$got" lt "$release" || fail "version $got does not sort before $release"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "no dependency on Qt: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Recommends | grep -qw qt6-translations-l10n ||
  fail "Qt's translations are not recommended: $(dpkg-deb -f "$deb" Recommends)"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for file in /usr/bin/karvel16 /usr/bin/karvel16-cli \
  /usr/share/applications/org.example.karvel16.desktop \
  /usr/share/metainfo/org.example.karvel16.metainfo.xml \
  /usr/share/mime/packages/org.example.karvel16.xml \
  /usr/share/icons/hicolor/scalable/apps/org.example.karvel16.svg \
  /usr/share/icons/hicolor/48x48/mimetypes/application-x-orvane-savefile.png \
  /usr/share/man/man1/karvel16.1.gz /usr/share/man/man1/karvel16-cli.1.gz \
  /usr/share/bash-completion/completions/karvel16-cli \
  /usr/share/karvel16/translations/karvel16_de.qm \
  /usr/share/doc/karvel16/copyright /usr/share/doc/karvel16/changelog.gz; do
  grep -qxF "$file" "$work/contents" || fail "$file is not in the package"
done
if grep -v '^/usr/' "$work/contents" | grep -v '^/$'; then fail "files outside /usr (above)"; fi
if grep -E '/mime\.cache$|/mime/(types|globs2?|magic)$|mimeinfo\.cache$|icon-theme\.cache$' \
  "$work/contents"; then
  fail "the package ships the desktop's caches (above)"
fi
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/org.example.karvel16.desktop |
  grep -qxF 'Exec=/usr/bin/karvel16 %f' || fail "the menu entry does not start /usr/bin/karvel16"

# Errors and warnings fail; informational tags are shown.
lintian --display-level '>=info' "$deb" 2>/dev/null >"$work/lintian" || true
cat "$work/lintian"
if grep -qE '^[EW]: ' "$work/lintian"; then fail "lintian: errors or warnings (above)"; fi
[ "$status" -eq 0 ] && echo "ok: $(basename "$deb")"
exit "$status"
