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

# Batch mode must not bring in Qt or FFmpeg (the AVI writer's libraries): the
# program itself links neither.
if command -v ldd >/dev/null 2>&1; then
  ldd "$kelo" | grep -qi 'libQt' && fail "the kelo program links Qt"
  ldd "$kelo" | grep -qiE 'libav(format|codec|util)|libswscale' && fail "the kelo program links FFmpeg"
fi

# The editor starts (offscreen) and keeps running until it is stopped: a
# missing or broken editor library would end it at once with status 1.
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" timeout 3 "$kelo" >"$work/editor.log" 2>&1
status=$?
[ "$status" -eq 124 ] || fail "the editor ended with status $status: $(cat "$work/editor.log")"
echo "ok"
