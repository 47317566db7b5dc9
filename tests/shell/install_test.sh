#!/bin/sh
# `cmake --install` into a fresh prefix: the programs, the editor library, the
# manual, the desktop entry, the icons and the file types land where a Linux
# desktop looks for them, and the file types are understood by the desktop's
# MIME database.
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || fail "install: $(cat "$prefix/install.log")"
for f in bin/kelo lib/kelo/libkelo-editor.so lib/kelo/libkelo-video.so lib/kelo/kelo-spi-host lib/kelo/plugins/pcx.so share/kelo/manual.html share/applications/kelo.desktop \
         share/mime/packages/kelo.xml share/icons/hicolor/scalable/apps/kelo.svg \
         share/icons/hicolor/16x16/apps/kelo.png share/icons/hicolor/256x256/apps/kelo.png; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/kelo" ] || fail "bin/kelo is not a program"

# The installed launcher runs (batch mode) and finds the editor library where it was put.
printf 'GIF89a\001\000\001\000\200\000\000\377\377\377\000\000\000,\000\000\000\000\001\000\001\000\000\002\002D\001\000;' > "$prefix/dot.gif"
"$prefix/bin/kelo" --batch "$prefix/dot.gif" --save-as "$prefix/dot.kel" || fail "the installed kelo does not run"
# … and its reader plug-ins and their host where they were put.
if command -v convert >/dev/null 2>&1; then
  convert -size 2x2 xc:blue -type Palette "$prefix/blue.pcx" || fail "convert could not write a PCX file"
  "$prefix/bin/kelo" --batch "$prefix/blue.pcx" --save-as "$prefix/blue.png" || fail "the installed plug-ins do not read"
fi

# The desktop entry is well formed.
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/kelo.desktop" || fail "desktop entry"
fi
grep -q '^Exec=kelo %f$' "$prefix/share/applications/kelo.desktop" || fail "Exec line"

# The MIME database built from the installed types knows every extension and
# tells a .kel file by its first bytes.
command -v update-mime-database >/dev/null 2>&1 || fail "update-mime-database missing"
update-mime-database "$prefix/share/mime" || fail "update-mime-database refused kelo.xml"
for pair in kel:image anm:animation pal:palette sel:selection scm:colour-list; do
  ext=${pair%%:*}
  grep -q "application/x-kelo-${pair#*:}:\*\.$ext\$" "$prefix/share/mime/globs2" || fail "no glob for .$ext"
done
grep -aq 'application/x-kelo-image' "$prefix/share/mime/magic" || fail "no magic for .kel"
echo ok
