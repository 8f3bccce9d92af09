#!/usr/bin/env bash
# Optional, by hand only (never part of `make test` or of the build): measures MONOPX against
# mtPaint on a private Xvfb screen, alternating the two in the same run, and prints medians.
#   (a) drag step: XTest motion of 3 screen pixels with the left button held (MONOPX's pen,
#       mtPaint's default brush) -> the first changed pixel in the strip under the pointer,
#       polled with XGetImage (bench/peers/x_probe.c);
#   (b) start-up: exec -> MapNotify of the main window.
# Needs Xvfb, xdotool, gcc with the X11 headers, and mtpaint; none of them is a dependency of
# the project. Usage: bench/peers/peer_compare.sh [MONOPX-BINARY] [ROUNDS]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
monopx="$(realpath "${1:-$here/../../build/release/bin/monopx}")"
rounds="${2:-20}"
for tool in Xvfb xdotool gcc mtpaint; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 2; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

gcc -O2 -o "$work/x_probe" "$here/x_probe.c" -lX11 "$(ls /usr/lib/*/libXtst.so.6 | head -1)"
# MONOPX keeps its settings beside the program: a copy in a folder of its own, German chosen.
mkdir "$work/monopx"
cp "$monopx" "$work/monopx/monopx"
printf '[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n' > "$work/monopx/MONOPX.ini"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation > /dev/null 2>&1 && break; sleep 0.1; done
probe="$work/x_probe"

median() { sort -n | awk '{a[NR] = $1} END {if (NR == 0) print "-"; else print a[int((NR + 1) / 2)]}'; }

echo "start-up, exec -> main window mapped (ms), $rounds alternated runs each:"
: > "$work/start_monopx"; : > "$work/start_mtpaint"
for _ in $(seq "$rounds"); do
    "$probe" start HP48 "$work/monopx/monopx" >> "$work/start_monopx" 2> /dev/null || true
    "$probe" start mtPaint mtpaint >> "$work/start_mtpaint" 2> /dev/null || true
done
echo "  MONOPX  median $(median < "$work/start_monopx") ($(wc -l < "$work/start_monopx") runs)"
echo "  mtPaint median $(median < "$work/start_mtpaint") ($(wc -l < "$work/start_mtpaint") runs)"

# Both programs side by side: mtPaint at the top left, MONOPX centred.
"$work/monopx/monopx" > /dev/null 2>&1 &
pids+=($!)
mtpaint > /dev/null 2>&1 &
pids+=($!)
px_window="$(xdotool search --sync --onlyvisible --name '^HP48' | head -1)"
xdotool search --sync --onlyvisible --name '^mtPaint' > /dev/null
sleep 1
eval "$(xdotool getwindowgeometry --shell "$px_window")"
# The canvas lies 44, 109 pixels into the window; the pen button 200, 35.
canvas_x=$((X + 44)); canvas_y=$((Y + 109))
xdotool mousemove $((X + 200)) $((Y + 35)) click 1
sleep 0.2

echo "drag step, motion -> changed pixels on the screen (ms), $rounds alternated rows of 60 steps:"
: > "$work/drag_monopx"; : > "$work/drag_mtpaint"
for r in $(seq 0 $((rounds - 1))); do
    row=$(( (r * 9) % 180 ))
    "$probe" drag $((canvas_x + 20)) $((canvas_y + 6 + row)) 60 >> "$work/drag_monopx" 2> /dev/null
    # mtPaint's canvas (its new 640 x 480 image) starts about 94, 98 pixels into the screen.
    "$probe" drag 130 $((120 + row)) 60 >> "$work/drag_mtpaint" 2> /dev/null
done
echo "  MONOPX  median $(median < "$work/drag_monopx") ($(wc -l < "$work/drag_monopx") steps)"
echo "  mtPaint median $(median < "$work/drag_mtpaint") ($(wc -l < "$work/drag_mtpaint") steps)"
