#!/usr/bin/env bash
# Optional, by hand only (never part of `make test` or of the build): times Kermit transfers of
# HPG files over pseudo-terminal pairs through a relay that damages characters
# (bench/peers/kermit_relay.py), MONOPX (monopx-cli) against gkermit and C-Kermit both ways and
# gkermit against gkermit on the same line, and prints one row per transfer: the seconds from
# the sender's start until both ended, the characters of the packets both ways (MARK through
# CHECK and their end-of-line), all characters on the line (gkermit and C-Kermit also write line
# ends of their own, and two gkermits on one line echo them back and forth after the end), the
# characters damaged, and whether the file arrived whole.
# A pseudo-terminal has no speed: the seconds are protocol turns and time-outs, not line time
# (at 9600 baud, 10 bits a character, the line bytes take bytes / 960 seconds).
# Needs socat, gkermit, kermit (C-Kermit) and python3; none of them is a dependency.
# Usage: bench/peers/kermit_line_table.sh [MONOPX-CLI] [SEEDS]
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cli="$(realpath "${1:-$here/../../build/release/bin/monopx-cli}")"
seeds="${2:-1}"
. "$here/peer_setup.sh"
need_tools socat gkermit kermit python3
make_work

# A typical picture (a ring, stripes, two lines) and a nearly blank one (four corner
# pixels, so that nothing is cropped), as PBM, made into HPG by monopx-cli.
python3 - "$work" << 'PY'
import sys
w, h = 131, 64
def pbm(path, black):
    rows = []
    for y in range(h):
        rows.append(' '.join('1' if black(x, y) else '0' for x in range(w)))
    with open(path, 'w') as f:
        f.write(f"P1\n{w} {h}\n" + '\n'.join(rows) + '\n')
def typical(x, y):
    ring = 0.6 <= ((x - 36) / 28) ** 2 + ((y - 32) / 22) ** 2 <= 1
    stripes = 76 <= x <= 124 and 12 <= y <= 52 and (x + y) % 6 < 2
    box = 80 <= x <= 120 and y in (8, 56)
    return ring or stripes or box
pbm(sys.argv[1] + '/typical.pbm', typical)
pbm(sys.argv[1] + '/blank.pbm', lambda x, y: (x in (0, 130)) and (y in (0, 63)))
PY
"$cli" convert "$work/typical.pbm" "$work/TYPICAL.hpg" || exit 1
"$cli" convert "$work/blank.pbm" "$work/BLANK.hpg" || exit 1

ck() {  # C-Kermit on line $1 doing $2
    echo "kermit -Y -B -C \"set carrier-watch off, set line $1, set speed 9600, set flow none," \
        "set transfer mode manual, set file type binary, set file collision overwrite," \
        "set file names literal, $2, exit\" < /dev/null > /dev/null 2>&1"
}

# The command of one side: who (monopx gkermit gkermitS ckermit), role (send receive), line,
# file.
side() {
    local who=$1 role=$2 line=$3 file=$4
    case "$who-$role" in
        monopx-send) echo "'$cli' send --port '$line' '$file' 2> /dev/null" ;;
        monopx-receive) echo "'$cli' receive --port '$line' --timeout 30 '$work/in/got.gro' 2> /dev/null" ;;
        gkermit-send) echo "gkermit -q -i -s '$file' < '$line' > '$line' 2> /dev/null" ;;
        gkermit-receive) echo "gkermit -q -i -r -w -P < '$line' > '$line' 2> /dev/null" ;;
        # Two gkermits stream (no ACK per packet) unless told not to; a calculator never does.
        gkermitS-send) echo "gkermit -q -S -i -s '$file' < '$line' > '$line' 2> /dev/null" ;;
        gkermitS-receive) echo "gkermit -q -S -i -r -w -P < '$line' > '$line' 2> /dev/null" ;;
        ckermit-send) ck "$line" "send $file" ;;
        ckermit-receive) ck "$line" "receive" ;;
    esac
}

# One transfer: sender, receiver, damage odds (0 none), file, seed.
trial() {
    local sender=$1 receiver=$2 one_in=$3 file=$4 seed=$5
    local d="$work/t" && rm -rf "$d" && mkdir -p "$d" "$work/in" && rm -f "$work/in/"*
    socat pty,raw,echo=0,link="$d/s_1" pty,raw,echo=0,link="$d/s_2" 2> /dev/null &
    local socat1=$!
    socat pty,raw,echo=0,link="$d/r_1" pty,raw,echo=0,link="$d/r_2" 2> /dev/null &
    local socat2=$!
    pids+=("$socat1" "$socat2")
    for _ in $(seq 100); do [ -e "$d/s_2" ] && [ -e "$d/r_2" ] && break; sleep 0.05; done
    python3 "$here/kermit_relay.py" "$d/s_2" "$d/r_1" "$one_in" "$seed" "$d/count" &
    local relay=$!
    pids+=("$relay")
    sleep 0.2
    (cd "$work/in" && eval "timeout 180 $(side "$receiver" receive "$d/r_2" "")") &
    local rpid=$!
    sleep 0.3
    local start end
    start=$(date +%s.%N)
    (cd "$work" && eval "timeout 180 $(side "$sender" send "$d/s_1" "$file")")
    local sstatus=$?
    wait "$rpid"
    local rstatus=$?
    end=$(date +%s.%N)
    kill "$relay"; wait "$relay" 2> /dev/null
    kill "$socat1" "$socat2" 2> /dev/null; wait "$socat1" "$socat2" 2> /dev/null
    local whole=no
    if [ "$receiver" = monopx ]; then
        [ -s "$work/in/got.gro" ] && [ $sstatus -eq 0 ] && [ $rstatus -eq 0 ] && whole=yes
    else
        local got
        got="$(ls "$work/in" | head -1)"
        [ -n "$got" ] && cmp -s "$work/in/$got" "$work/$(basename "$file")" && [ $sstatus -eq 0 ] && whole=yes
    fi
    read -r ab ba damaged packets < "$d/count"
    printf "%-8s %-8s %-8s %6s %5s %8.2f %7d %7d %5d  %s\n" "$sender" "$receiver" \
        "$(basename "$file" .hpg)" "$([ "$one_in" = 0 ] && echo - || echo "1/$one_in")" "$seed" \
        "$(echo "$end - $start" | bc)" "$packets" "$((ab + ba))" "$damaged" "$whole"
}

echo "sender   receiver file       odds  seed  seconds packets    line  dmgd  whole"
for file in TYPICAL BLANK; do
    echo "# $file.hpg: $(stat -c %s "$work/$file.hpg") bytes"
    trial gkermit gkermit 0 "$work/$file.hpg" 1
    trial gkermitS gkermitS 0 "$work/$file.hpg" 1
    trial monopx gkermit 0 "$work/$file.hpg" 1
    trial gkermit monopx 0 "$work/$file.hpg" 1
done
for one_in in 500 100 30; do
    for seed in $(seq "$seeds"); do
        trial gkermit gkermit "$one_in" "$work/TYPICAL.hpg" "$seed"
        trial gkermitS gkermitS "$one_in" "$work/TYPICAL.hpg" "$seed"
        trial monopx gkermit "$one_in" "$work/TYPICAL.hpg" "$seed"
        trial monopx ckermit "$one_in" "$work/TYPICAL.hpg" "$seed"
        trial gkermit monopx "$one_in" "$work/TYPICAL.hpg" "$seed"
        trial ckermit monopx "$one_in" "$work/TYPICAL.hpg" "$seed"
    done
done
