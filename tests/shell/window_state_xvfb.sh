#!/usr/bin/env bash
# On a real X server (a private Xvfb of tests/vistrel/with-xvfb.sh, no window
# manager): start the editor, move the main window and the palette window,
# show the layer window by its key, end the editor by its exit key; start it
# again and find every window where it was left. The program runs from a
# folder of its own with "kelo.ini" beside it, so the settings are the test's own.
set -u
kelo=$1
[ -n "${DISPLAY:-}" ] || { echo "no X server (run through with-xvfb.sh)"; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 1; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/log.txt" ] && cat "$work/log.txt"
  exit 1
}

mkdir -p "$work/bin" "$work/config"
cp "$kelo" "$(dirname "$kelo")/libkelo-editor.so" "$work/bin/"
# Ctrl+Q ends the editor (0x0200 | 'Q'), F9 (120) shows the layer window.
printf '[Key\\Shortcut]\nID_APP_EXIT=593\nID_MENU_SHOW_LAYER_DLG=120\n' > "$work/bin/kelo.ini"
ini=$work/bin/kelo.ini
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb

start() {
  "$work/bin/kelo" >"$work/log.txt" 2>&1 &
  pid=$!
  main=$(timeout 15 xdotool search --sync --name '^KELO$' | head -1)
  palette=$(timeout 15 xdotool search --sync --name 'カラーパレット' | head -1)
  [ -n "$main" ] && [ -n "$palette" ] || fail "the windows did not come up"
}

# Ends the editor by its key and waits for it.
finish() {
  xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
  for _ in $(seq 50); do
    xdotool key ctrl+q
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$pid" || fail "the editor ended with an error"
  pid=
}

# "x,y wxh" of a window.
place() {
  xdotool getwindowgeometry "$1" | awk '/Position/ { split($2, p, ","); pos = p[1] "," p[2] }
                                        /Geometry/ { print pos, $2 }'
}

# The integer under a key of a section of kelo.ini.
value() {
  awk -v section="[$1]" -v key="$2" '$0 == section { inside = 1; next }
       /^\[/ { inside = 0 } inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$ini"
}

# Waits until a window is at a place (the server applies moves asynchronously).
await_place() {
  for _ in $(seq 50); do
    [ "$(place "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  return 1
}

# ---- first run: arrange ----
start
xdotool windowmove "$main" 40 30
xdotool windowsize "$main" 900 700
xdotool windowmove "$palette" 700 150
await_place "$main" "40,30 900x700" || fail "main window did not move: $(place "$main")"
await_place "$palette" "700,150 $(place "$palette" | cut -d' ' -f2)" || fail "palette did not move"
palette_size=$(place "$palette" | cut -d' ' -f2)
xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
sleep 0.2  # the editor takes the focus in before the key comes
xdotool key F9
finish
[ "$(value 'WinState\LayDlg' 11)" = 257 ] || fail "the layer window was not shown by its key: $(value 'WinState\LayDlg' 11)"
[ "$(value 'WinState\ColorPal' 7),$(value 'WinState\ColorPal' 8)" = "700,150" ] || fail "palette record"

# ---- second run: everything where it was left ----
start
await_place "$main" "40,30 900x700" || fail "main window at $(place "$main"), not 40,30 900x700"
await_place "$palette" "700,150 $palette_size" || fail "palette at $(place "$palette"), not 700,150 $palette_size"
finish
# The layer window came back shown (hidden at start it would have been saved hidden).
[ "$(value 'WinState\LayDlg' 11)" = 257 ] || fail "the layer window did not come back"
[ "$(value 'WinState\HstDlg' 11)" = 256 ] || fail "the history window did not stay hidden"
echo ok
