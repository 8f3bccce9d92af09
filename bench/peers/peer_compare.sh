#!/usr/bin/env bash
# Optional, by hand only (never part of `make test` or of the build): measures MONOPX against
# mtPaint and a bare Qt 6 window on a private Xvfb screen with a window manager (openbox),
# alternating the programs in the same run, and prints one table of medians:
#   start-up: exec -> MapNotify of the main window (inside the window manager's frame), and
#       exec -> the first look at the window that shows more than one colour (painted);
#   RSS 0.5 s after it was painted, and the CPU time of the start (exec to that moment);
#   drag step: XTest motion of 3 screen pixels with the left button held -> the first
#       changed pixel in the strip under the pointer, polled with XGetImage, for the pen and
#       for the line tool's rubber band; CPU per motion is the program's own (all threads,
#       from /proc/PID/task/*/schedstat) over the drag rows, divided by the motions.
# The bare Qt window (bench/peers/bare_qt_window.cpp, compiled here) only starts. The converter
# jobs are bench/peers/converter_compare.sh's, which runs after the table when it is there.
# Needs Xvfb, openbox, xdotool, gcc and g++ with the X11 and Qt 6 headers, pkg-config and
# mtpaint; none of them is a dependency of the project.
# Usage: bench/peers/peer_compare.sh [MONOPX-BINARY] [ROUNDS]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
monopx="$(realpath "${1:-$here/../../build/release/bin/monopx}")"
rounds="${2:-20}"
. "$here/peer_setup.sh"
need_tools Xvfb openbox xdotool gcc g++ pkg-config mtpaint
make_work
build_probe
build_bare_qt
program_folder "$work/monopx" "$monopx"
start_screen

# --- start-up, alternating -------------------------------------------------------------------
names=(monopx mtpaint bare)
for p in "${names[@]}"; do : > "$work/start_$p"; done
for _ in $(seq "$rounds"); do
    "$probe" start HP48 "$work/monopx/monopx" >> "$work/start_monopx" 2> /dev/null || true
    "$probe" start mtPaint mtpaint >> "$work/start_mtpaint" 2> /dev/null || true
    "$probe" start BareQt "$work/bare_qt" >> "$work/start_bare" 2> /dev/null || true
done

# --- drags, alternating ----------------------------------------------------------------------
"$work/monopx/monopx" > /dev/null 2>&1 &
px_pid=$!
pids+=($px_pid)
mtpaint > /dev/null 2>&1 &
mt_pid=$!
pids+=($mt_pid)
xdotool search --sync --onlyvisible --name '^HP48' > /dev/null
xdotool search --sync --onlyvisible --name '^mtPaint' > /dev/null
sleep 1
# mtPaint's settings toolbar opens over its canvas: out of the way; its window made larger.
for w in $(xdotool search --onlyvisible --name '^Settings Toolbar'); do xdotool windowmove "$w" 1500 760; done
xdotool windowsize "$(xdotool search --onlyvisible --name '^mtPaint' | head -1)" 1000 800
# MONOPX to the right of it: the probe reads the screen, which must show each program's window.
xdotool windowmove "$(xdotool search --onlyvisible --name '^HP48' | head -1)" 1150 100
sleep 0.5
read -r px_x px_y _ _ <<< "$("$probe" where HP48)"
read -r mt_x mt_y _ _ <<< "$("$probe" where mtPaint)"


# drag_rows TOOL MONOPX-BUTTON-X MTPAINT-BUTTON-X ROW-OFFSET [clicked]: picks the tool in
# both programs (MONOPX's tool bar lies 35 pixels into its window, mtPaint's 78), then
# alternates rows of 60 steps; MONOPX's canvas lies 44, 109 pixels into its window, mtPaint's
# new image 225, 200. mtPaint's line follows the pointer after a click (held, it shows
# nothing until the release): "clicked" drives it so, MONOPX's rubber band follows the drag.
drag_rows() {
    local tool="$1" px_button="$2" mt_button="$3" offset="$4" mt_way="${5:-}"
    xdotool mousemove $((px_x + px_button)) $((px_y + 35)) click 1
    xdotool mousemove $((mt_x + mt_button)) $((mt_y + 78)) click 1
    sleep 0.2
    : > "$work/drag_${tool}_monopx"; : > "$work/drag_${tool}_mtpaint"
    local px_cpu=0 mt_cpu=0 px_moves=0 mt_moves=0 r row before
    for r in $(seq 0 $((rounds - 1))); do
        row=$(( (r * 9) % 180 + offset ))
        before=$(cpu_ns "$px_pid")
        "$probe" drag $((px_x + 64)) $((px_y + 115 + row)) 60 >> "$work/drag_${tool}_monopx" 2> /dev/null
        px_cpu=$((px_cpu + $(cpu_ns "$px_pid") - before)); px_moves=$((px_moves + 60))
        before=$(cpu_ns "$mt_pid")
        "$probe" drag $((mt_x + 260)) $((mt_y + 230 + row)) 60 $mt_way >> "$work/drag_${tool}_mtpaint" 2> /dev/null
        mt_cpu=$((mt_cpu + $(cpu_ns "$mt_pid") - before)); mt_moves=$((mt_moves + 60))
    done
    echo $((px_cpu / px_moves / 1000)) > "$work/cpu_${tool}_monopx"
    echo $((mt_cpu / mt_moves / 1000)) > "$work/cpu_${tool}_mtpaint"
}
drag_rows pen 200 16 0
drag_rows line 228 114 4 clicked

# --- the table -------------------------------------------------------------------------------
cell() { [ -s "$1" ] && printf '%s' "$(column_of "$1" "$2")" || printf '-'; }
kib_to_mib() { awk '{ if ($1 == "-") print "-"; else printf "%.1f", $1 / 1024 }'; }
count() { [ -s "$1" ] && wc -l < "$1" || echo 0; }
echo "MONOPX against mtPaint and a bare Qt 6 window: Xvfb 1920x1080 with openbox, medians of"
echo "$rounds alternated start-ups and $rounds alternated rows of 60 drag steps per tool."
printf '%-34s %10s %10s %10s\n' "" MONOPX mtPaint "bare Qt 6"
printf '%-34s %10s %10s %10s\n' "exec -> main window mapped (ms)" \
    "$(cell "$work/start_monopx" 1)" "$(cell "$work/start_mtpaint" 1)" "$(cell "$work/start_bare" 1)"
printf '%-34s %10s %10s %10s\n' "exec -> first painted (ms)" \
    "$(cell "$work/start_monopx" 2)" "$(cell "$work/start_mtpaint" 2)" "$(cell "$work/start_bare" 2)"
printf '%-34s %10s %10s %10s\n' "RSS after start (MiB)" \
    "$(cell "$work/start_monopx" 3 | kib_to_mib)" "$(cell "$work/start_mtpaint" 3 | kib_to_mib)" \
    "$(cell "$work/start_bare" 3 | kib_to_mib)"
printf '%-34s %10s %10s %10s\n' "CPU of the start (ms)" \
    "$(cell "$work/start_monopx" 4)" "$(cell "$work/start_mtpaint" 4)" "$(cell "$work/start_bare" 4)"
printf '%-34s %10s %10s %10s\n' "pen drag, motion -> screen (ms)" \
    "$(cell "$work/drag_pen_monopx" 1)" "$(cell "$work/drag_pen_mtpaint" 1)" "-"
printf '%-34s %10s %10s %10s\n' "line rubber band (ms)" \
    "$(cell "$work/drag_line_monopx" 1)" "$(cell "$work/drag_line_mtpaint" 1)" "-"
printf '%-34s %10s %10s %10s\n' "CPU per pen motion (us)" \
    "$(cat "$work/cpu_pen_monopx")" "$(cat "$work/cpu_pen_mtpaint")" "-"
printf '%-34s %10s %10s %10s\n' "CPU per line motion (us)" \
    "$(cat "$work/cpu_line_monopx")" "$(cat "$work/cpu_line_mtpaint")" "-"
printf '%-34s %10s %10s %10s\n' "runs / steps counted (start, pen, line)" \
    "$(count "$work/start_monopx")/$(count "$work/drag_pen_monopx")/$(count "$work/drag_line_monopx")" \
    "$(count "$work/start_mtpaint")/$(count "$work/drag_pen_mtpaint")/$(count "$work/drag_line_mtpaint")" \
    "$(count "$work/start_bare")"

if [ -x "$here/converter_compare.sh" ]; then
    echo
    "$here/converter_compare.sh"
elif [ -f "$here/converter_compare.sh" ]; then
    echo
    bash "$here/converter_compare.sh"
fi
