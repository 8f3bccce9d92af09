#!/bin/sh
# The commands that README.md and the manual pages show, run as written: every monopx-cli
# line of the read-me's code blocks and of the pages' examples that names no placeholder
# (INPUT, [OPTIONS], hpg|gro ...) runs in a folder of its own that holds the files a user would
# have (photo.jpg, logo.hpg, PNG files, a folder shots/ of them) and must succeed without a
# word on standard error. A send or receive example must fail only for want of its port.
# Every CMake configuration line of the read-me must be one that the Makefile builds.
#   documented_commands.sh SOURCE_DIR MONOPX_CLI
set -eu
source_dir=$1
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# --- the examples -------------------------------------------------------------------------
# Read-me: indented code lines; the comment after two blanks and a "#" is not part of it.
sed -n 's/^    \(monopx-cli .*\)$/\1/p' "$source_dir/README.md" | sed 's/  *# .*$//' \
    > "$work/readme"
# Manual pages: the lines between .EX and .EE, roff's "\-" a plain dash.
for page in "$source_dir"/docs/man/*.1; do
    sed -n '/^\.EX$/,/^\.EE$/{/^\.E[XE]$/!p}' "$page" | sed 's/\\-/-/g'
done > "$work/man"
grep -q . "$work/readme" || fail "README.md shows no monopx-cli command"
grep -q . "$work/man" || fail "the manual pages show no example"

# A user's folder: a photo, a picture for the calculator, PNG files and a folder of them.
mkdir "$work/template" "$work/template/shots"
cp "$source_dir/fuzz/corpus/image_reduction/small.jpg" "$work/template/photo.jpg"
printf 'P1\n8 2\n1 1 1 1 0 0 0 0\n0 0 0 1 1 0 0 0\n' > "$work/picture.pbm"
"$cli" convert "$work/picture.pbm" "$work/template/logo.hpg"
for png in one.png two.png shots/one.png shots/two.png; do
    "$cli" convert "$work/picture.pbm" "$work/template/$png"
done
cli_folder=$(cd "$(dirname "$cli")" && pwd)

cat "$work/readme" "$work/man" > "$work/examples"
ran=0
while IFS= read -r line; do
    case "$line" in
        *'['* | *'|'* | *'...'*) continue ;;
    esac
    if echo "$line" | tr ' ' '\n' | grep -qx '[A-Z][A-Z]*'; then
        continue  # a synopsis line with a placeholder
    fi
    ran=$((ran + 1))
    folder=$work/run$ran
    cp -r "$work/template" "$folder"
    # A file name that begins with a dash (after "--") is made too.
    for word in $line; do
        case "$word" in -?*.png) cp "$folder/one.png" "$folder/$word" ;; esac
    done
    find "$folder" -type f | sort > "$work/before"
    status=0
    (cd "$folder" && PATH="$cli_folder:$PATH" sh -c "$line") > "$work/out" 2> "$work/err" ||
        status=$?
    case "$line" in
        *' send '* | *' receive '*)
            port=$(echo "$line" | sed -n 's/.*--port \([^ ]*\).*/\1/p')
            if [ -e "$port" ]; then
                echo "not run, $port is there: $line"
            elif [ "$status" -ne 1 ] || ! grep -q 'serial port cannot be opened' "$work/err"; then
                fail "\"$line\" exits with $status: $(cat "$work/err")"
            fi
            ;;
        *)
            if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
                fail "\"$line\" exits with $status: $(cat "$work/err")"
            elif find "$folder" -type f | sort | cmp -s - "$work/before" && [ ! -s "$work/out" ]; then
                fail "\"$line\" wrote nothing"
            fi
            ;;
    esac
    echo "ran: $line"
done < "$work/examples"
[ "$ran" -ge 4 ] || fail "only $ran examples ran"

# --- the read-me's CMake configurations ---------------------------------------------------
# "cmake -S . -B build/release OPTIONS": the Makefile configures the same folder, its
# $(..._DIR) spelled out, with the same options.
sed -n 's/^    \(cmake -S \. -B [^ ]*.*\)$/\1/p' "$source_dir/README.md" > "$work/configurations"
grep -q . "$work/configurations" || fail "README.md shows no CMake configuration"
while IFS= read -r line; do
    found=false
    for variable in $(sed -n 's/^\([A-Z]*_DIR\) *?= .*/\1/p' "$source_dir/Makefile"); do
        folder=$(sed -n "s/^$variable *?= *//p" "$source_dir/Makefile")
        makefile_line=$(sed -n "s/^\t\(.*cmake -S \. -B \)\$($variable)\(.*\)$/\1$(echo "$folder" | sed 's:/:\\/:g')\2/p" \
            "$source_dir/Makefile")
        if [ "$makefile_line" = "$line" ]; then found=true; fi
    done
    $found || fail "the read-me's \"$line\" is no configuration that a make target builds"
done < "$work/configurations"

[ "$failures" -eq 0 ] || exit 1
echo "documented commands: $ran examples ran as written; every CMake configuration is the Makefile's"
