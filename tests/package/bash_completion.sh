#!/bin/bash
# monopx-cli's bash completion, run as bash runs it on TAB: commands, options per command,
# option values, and file names by what each place reads or writes.
#   bash_completion.sh COMPLETION_FILE
set -eu
completion=$1
library=/usr/share/bash-completion/bash_completion
if [ ! -r "$library" ]; then
    echo "SKIP: bash-completion is not installed ($library missing)"
    exit 77
fi
# The library reads unset variables and failing commands as a matter of course.
set +eu
. "$library"
. "$completion"
failures=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch logo.hpg old.GRO emu.grb photo.jpg scan.png notes.txt
mkdir pictures

# complete LINE: what TAB offers at the end of LINE, sorted, one line.
complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -r -a COMP_WORDS <<< "$COMP_LINE"
    if [[ $COMP_LINE == *' ' ]]; then COMP_WORDS+=(''); fi
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _monopx_cli monopx-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
    local got
    got=$(complete_line "$1")
    if [[ $got != "$2" ]]; then
        echo "FAIL: '$1' offers [$got], expected [$2]"
        failures=$((failures + 1))
    fi
}

expect 'monopx-cli ' '--help --version convert receive send show'
expect 'monopx-cli co' 'convert'
expect 'monopx-cli convert --me' '--method'
expect 'monopx-cli convert --method ' 'atkinson bayer4 bayer8 floyd-steinberg threshold'
expect 'monopx-cli convert --fit c' 'contain cover'
expect 'monopx-cli convert --to ' 'bmp grb gro hpg png'
expect 'monopx-cli convert --threshold ' ''
expect 'monopx-cli convert --out-dir ' 'pictures'
expect 'monopx-cli send --' '-- --baud --finish --name --parity --port'
expect 'monopx-cli receive --' '-- --baud --finish --get --parity --port --timeout'
expect 'monopx-cli receive --baud 1' '115200 1200 19200'
expect 'monopx-cli send --parity ' 'even mark none odd space'
expect 'monopx-cli send --name ' ''
expect 'monopx-cli show --' '--'
# Inputs: pictures and images, not other files; folders to descend into.
expect 'monopx-cli convert ' 'emu.grb logo.hpg old.GRO photo.jpg pictures scan.png'
expect 'monopx-cli convert --dither --method atkinson ' 'emu.grb logo.hpg old.GRO photo.jpg pictures scan.png'
# The output of convert and receive: only what they write.
expect 'monopx-cli convert photo.jpg ' 'emu.grb logo.hpg old.GRO pictures scan.png'
expect 'monopx-cli convert --fit cover photo.jpg ' 'emu.grb logo.hpg old.GRO pictures scan.png'
expect 'monopx-cli receive --port /dev/ttyS0 ' 'emu.grb logo.hpg old.GRO pictures scan.png'
# A batch reads every name; after "--" a dash begins a file name, not an option.
expect 'monopx-cli convert --out-dir pictures --to gro photo.jpg ' 'emu.grb logo.hpg old.GRO photo.jpg pictures scan.png'
expect 'monopx-cli show -- -' ''
expect 'monopx-cli send logo' 'logo.hpg'

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "bash completion: every case offers what it should"
