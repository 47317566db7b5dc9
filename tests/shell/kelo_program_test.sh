#!/bin/sh
# The kelo program: batch mode runs without loading Qt or the window system;
# without batch options the editor library is found and the editor starts.
set -u
kelo=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A one-pixel GIF (white), converted and described in batch mode.
printf 'GIF89a\001\000\001\000\200\000\000\377\377\377\000\000\000,\000\000\000\000\001\000\001\000\000\002\002D\001\000;' > "$work/dot.gif"
"$kelo" --batch "$work/dot.gif" --save-as "$work/dot.kel" || fail "batch conversion"
"$kelo" --info "$work/dot.kel" > "$work/info.json" || fail "--info"
grep -q '"width": 1,' "$work/info.json" || fail "--info output: $(cat "$work/info.json")"

# Other formats come in through the reader plug-ins in plugins/ beside the
# program (the PCX plug-in built with it); an empty plug-in folder reads none.
if command -v convert >/dev/null 2>&1; then
  convert -size 3x2 xc:red -type Palette "$work/red.pcx" || fail "convert could not write a PCX file"
  "$kelo" --batch "$work/red.pcx" --save-as "$work/red.bmp" || fail "batch reading through the PCX plug-in"
  "$kelo" --info "$work/red.bmp" | grep -q '"width": 3,' || fail "the PCX picture came in wrong"
  mkdir "$work/none"
  "$kelo" --batch "$work/red.pcx" --save-as "$work/x.bmp" --spi-dir "$work/none" 2>"$work/err.txt" && fail "read without plug-ins"
  grep -q 'このファイルタイプには対応していません。' "$work/err.txt" || fail "message without plug-ins: $(cat "$work/err.txt")"
fi

# Batch mode must not bring in Qt or FFmpeg (the AVI writer's libraries): the
# program itself links neither.
if command -v ldd >/dev/null 2>&1; then
  ldd "$kelo" | grep -qi 'libQt' && fail "the kelo program links Qt"
  ldd "$kelo" | grep -qiE 'libav(format|codec|util)|libswscale' && fail "the kelo program links FFmpeg"
  # Nor does the editor: FFmpeg comes with the video module at the first AVI export.
  ldd "$(dirname "$kelo")/libkelo-editor.so" | grep -qiE 'libav(format|codec|util)|libswscale' &&
    fail "the editor library links FFmpeg"
fi

# The editor starts (offscreen) and keeps running until it is stopped: a
# missing or broken editor library would end it at once with status 1.
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" timeout 3 "$kelo" >"$work/editor.log" 2>&1
status=$?
[ "$status" -eq 124 ] || fail "the editor ended with status $status: $(cat "$work/editor.log")"
echo "ok"
