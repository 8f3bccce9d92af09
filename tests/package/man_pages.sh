#!/bin/sh
# The manual pages render without a single warning, as man shows them, and document what the
# programs say they understand: every command and option of their --help, the exit statuses
# and the files; the bash completion offers every option too.
#   man_pages.sh SOURCE_DIR MONOPX MONOPX_CLI VERSION
set -eu
. "$(dirname "$0")/need_tools.sh"
need_tools groff man
source_dir=$1
monopx=$2
monopx_cli=$3
version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for page in "$source_dir"/docs/man/*.1; do
    echo "groff -ww -z $(basename "$page")"
    groff -ww -z -man "$page" > "$work/out" 2>&1 || { cat "$work/out"; fail "groff on $page"; }
    [ ! -s "$work/out" ] || { cat "$work/out"; fail "groff warns on $page"; }
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > /dev/null 2> "$work/out" ||
        { cat "$work/out"; fail "man -l on $page"; }
    [ ! -s "$work/out" ] || { cat "$work/out"; fail "man warns on $page"; }
done

for page in monopx.1 monopx-cli.1; do
    grep -q "^\.TH .* \"MONOPX $version\"" "$source_dir/docs/man/$page" ||
        fail "$page does not name version $version in its title line"
done

# The page's text with roff's escaped dashes as plain ones.
plain() { sed 's/\\-/-/g' "$source_dir/docs/man/$1"; }
plain monopx.1 > "$work/monopx.txt"
plain monopx-cli.1 > "$work/monopx-cli.txt"
completion=$source_dir/resources/desktop/monopx-cli.bash-completion

# Every --option and command word in the programs' own help.
env -u DISPLAY "$monopx" --help > "$work/monopx.help" || fail "monopx --help"
"$monopx_cli" --help > "$work/cli.help" || fail "monopx-cli --help"
for option in $(grep -o -- '--[a-z][a-z-]*' "$work/monopx.help" | sort -u); do
    grep -q -- "$option\\b" "$work/monopx.txt" || fail "monopx(1) does not document $option"
done
for option in $(grep -o -- '--[a-z][a-z-]*' "$work/cli.help" | sort -u); do
    grep -q -- "$option\\b" "$work/monopx-cli.txt" || fail "monopx-cli(1) does not document $option"
    grep -q -- "$option\\b" "$completion" || fail "the completion does not offer $option"
done
for command in $(sed -n 's/^ *\(Usage:\)\{0,1\} *monopx-cli \([a-z][a-z]*\).*/\2/p' "$work/cli.help" | sort -u); do
    grep -q "^\\.B $command\\b" "$work/monopx-cli.txt" || fail "monopx-cli(1) does not document $command"
    grep -q "\\b$command\\b" "$completion" || fail "the completion does not offer $command"
done

# Exit statuses and files.
for status in 0 1 2; do
    grep -A1 '^\.TP' "$work/monopx-cli.txt" | grep -q "^\\.B $status\$" ||
        fail "monopx-cli(1) does not explain exit status $status"
done
for file in MONOPX.ini HP_GAL.BMP '~/.local/share/monopx/'; do
    grep -qF "$file" "$work/monopx.txt" || fail "monopx(1) does not name $file"
    grep -qF "$file" "$work/monopx-cli.txt" || fail "monopx-cli(1) does not name $file"
done
# The editor's own further files and sections, and the licence on both pages.
for file in .HP_GAL.BMP.lock '[BILDIMPORT]' tmp.bmp; do
    grep -qF "$file" "$work/monopx.txt" || fail "monopx(1) does not name $file"
done
for page in monopx monopx-cli; do
    grep -q '^\.SH COPYRIGHT' "$work/$page.txt" && grep -q 'GNU General Public License, version 3' "$work/$page.txt" ||
        fail "$page(1) does not state the licence"
done
echo "manual pages: no warning; every command, option, exit status and file documented"
