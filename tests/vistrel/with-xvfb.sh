#!/bin/sh
# Runs a command on an X server of its own: a private Xvfb on a display number
# the server picks itself (-displayfd), so that several such tests can run at
# once. The server is stopped when the command ends; its exit status is the
# command's.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/vistrel-xvfb.XXXXXX")
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT INT TERM
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
i=0
while [ ! -s "$dir/display" ]; do
    i=$((i + 1))
    if [ "$i" -gt 200 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "with-xvfb: Xvfb did not start" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
unset QT_QPA_PLATFORM
"$@"
