#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop expects of an installed
# program: the command, its data beside it, the menu entry, the icons, the metainfo, the manual
# page, the session bus's activation file and interface, and the Plasma widget where it is built,
# with the entry and the metainfo passing their validators.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

expected=(
  bin/korvane
  lib/korvane/korvane
  lib/korvane/data/app_icon.png
  share/applications/com.brelvik.korvane.desktop
  share/metainfo/com.brelvik.korvane.metainfo.xml
  share/man/man1/korvane.1.gz
  share/doc/korvane/copyright
  share/dbus-1/services/com.brelvik.Korvane.service
  share/dbus-1/interfaces/com.brelvik.Korvane1.xml
)
for size in 16 22 24 32 48 64 128 256 512; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/com.brelvik.korvane.png")
done
for file in "${expected[@]}"; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
[ "$(readlink "$prefix/bin/korvane")" = ../lib/korvane/korvane ] || fail "bin/korvane does not link to lib/korvane"

# Every icon is a PNG of its own size.
for size in 16 22 24 32 48 64 128 256 512; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/com.brelvik.korvane.png" |
    grep -q "PNG image data, $size x $size" || fail "the ${size} px icon is not ${size}×${size}"
done

entry=$prefix/share/applications/com.brelvik.korvane.desktop
desktop-file-validate "$entry" || fail "the menu entry does not validate"
grep -qx "Exec=.*/bin/korvane" "$entry" || fail "the menu entry does not start the installed program"
grep -qx "Icon=com.brelvik.korvane" "$entry" || fail "the menu entry does not name the themed icon"
appstreamcli validate --no-net "$prefix/share/metainfo/com.brelvik.korvane.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/com.brelvik.korvane.metainfo.xml" ||
  fail "the metainfo does not validate"
activation=$prefix/share/dbus-1/services/com.brelvik.Korvane.service
grep -qx "Name=com.brelvik.Korvane" "$activation" || fail "the activation file does not name the bus name"
grep -qx "Exec=/.*/bin/korvane --hidden" "$activation" || fail "the activation file does not start Korvane hidden"
grep -q '<interface name="com.brelvik.Korvane1">' "$prefix/share/dbus-1/interfaces/com.brelvik.Korvane1.xml" ||
  fail "the interface description is not Korvane's"
gzip -dc "$prefix/share/man/man1/korvane.1.gz" | grep -q "^.TH KORVANE 1" || fail "the manual page is not one"

# The Plasma 6 widget, where the build has it (Qt 6.6 or later): its metadata names it, as Plasma
# finds it by its folder, and is JSON Plasma can read.
widget=share/plasma/plasmoids/com.brelvik.korvane.meter
if grep -q '^KORVANE_PLASMA_WIDGET:BOOL=ON$' "$build/CMakeCache.txt"; then
  for file in metadata.json contents/ui/main.qml contents/ui/KorvaneService.qml; do
    [ -e "$prefix/$widget/$file" ] || fail "$widget/$file is not installed"
  done
  python3 -c 'import json, sys; m = json.load(open(sys.argv[1])); assert m["KPlugin"]["Id"] == "com.brelvik.korvane.meter"; assert m["KPackageStructure"] == "Plasma/Applet"; assert m["KPlugin"]["Version"]' \
    "$prefix/$widget/metadata.json" || fail "the widget's metadata is not its own"
  texts=share/locale/de/LC_MESSAGES/plasma_applet_com.brelvik.korvane.meter.mo
  [ -s "$prefix/$texts" ] || fail "the widget's German texts ($texts) are not installed"
elif [ -e "$prefix/$widget" ]; then
  fail "the Plasma widget is installed though the build leaves it out"
fi

"$prefix/bin/korvane" --version | grep -q "^Korvane " || fail "the installed program does not start"
echo "installed tree checked: ${#expected[@]} files"
