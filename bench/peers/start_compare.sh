#!/usr/bin/env bash
# Optional, by hand only (never part of `make test` or of the build): the start-ups of two
# builds of MONOPX, mtPaint and a bare Qt 6 window on one private Xvfb screen with openbox,
# alternating one start of each per round, so that all four see the same load; for telling
# whether a change to the start-up shows. Prints the medians of exec -> main window mapped and
# -> first painted (ms), RSS 0.5 s after (KiB) and the CPU of the start (ms), as the start-up
# rows of peer_compare.sh measure them.
# Needs Xvfb, openbox, xdotool, gcc and g++ with the X11 and Qt 6 headers, pkg-config and
# mtpaint; none of them is a dependency of the project.
# Usage: bench/peers/start_compare.sh MONOPX-A MONOPX-B [ROUNDS]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 MONOPX-A MONOPX-B [ROUNDS]" >&2; exit 2; }
build_a="$(realpath "$1")"
build_b="$(realpath "$2")"
rounds="${3:-30}"
. "$here/peer_setup.sh"
need_tools Xvfb openbox xdotool gcc g++ pkg-config mtpaint
make_work
build_probe
build_bare_qt
program_folder "$work/a" "$build_a"
program_folder "$work/b" "$build_b"
start_screen

for p in a b mtpaint bare; do : > "$work/start_$p"; done
for _ in $(seq "$rounds"); do
    "$probe" start HP48 "$work/a/monopx" >> "$work/start_a" 2> /dev/null || true
    "$probe" start HP48 "$work/b/monopx" >> "$work/start_b" 2> /dev/null || true
    "$probe" start mtPaint mtpaint >> "$work/start_mtpaint" 2> /dev/null || true
    "$probe" start BareQt "$work/bare_qt" >> "$work/start_bare" 2> /dev/null || true
done

echo "Start-ups on Xvfb 1920x1080 with openbox, medians of $rounds alternated rounds."
printf '%-12s %12s %12s %10s %8s %6s\n' "" "mapped (ms)" "painted (ms)" "RSS (KiB)" "CPU (ms)" runs
for p in a b mtpaint bare; do
    name=$p
    [ $p = a ] && name="A"
    [ $p = b ] && name="B"
    printf '%-12s %12s %12s %10s %8s %6s\n' "$name" "$(column_of "$work/start_$p" 1)" \
        "$(column_of "$work/start_$p" 2)" "$(column_of "$work/start_$p" 3)" \
        "$(column_of "$work/start_$p" 4)" "$(wc -l < "$work/start_$p")"
done
echo "A: $build_a"
echo "B: $build_b"
