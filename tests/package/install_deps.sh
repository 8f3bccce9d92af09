#!/bin/sh
# scripts/install-deps.sh against a pretend system: dpkg-query, id, apt-get and sudo are small
# scripts in a folder that is the whole PATH, so nothing is installed and the machine's own
# packages do not count. Each target asks only for its own packages; an installed package whose
# triggers are pending counts as installed; without root and sudo the script prints the
# apt-get line for root and fails.
#   install_deps.sh SOURCE_DIR
set -eu
script=$1/scripts/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
bin=$work/bin
mkdir "$bin"

# dpkg-query -W -f='${Status}' PACKAGE answers from $work/status: "PACKAGE STATUS..." lines;
# a package not listed is unknown (exit 1, as dpkg-query does).
cat > "$bin/dpkg-query" << 'EOF'
#!/bin/sh
for last; do :; done
line=$(grep "^$last " "$FAKE/status") || { echo "dpkg-query: no packages found matching $last" >&2; exit 1; }
printf '%s' "${line#* }"
EOF
cat > "$bin/id" << 'EOF'
#!/bin/sh
echo "$FAKE_UID"
EOF
# apt-get and sudo only note how they were called.
cat > "$bin/apt-get" << 'EOF'
#!/bin/sh
echo "apt-get $*" >> "$FAKE/calls"
EOF
cat > "$bin/env" << 'EOF'
#!/bin/sh
while [ "${1#*=}" != "$1" ]; do shift; done
exec "$@"
EOF
cat > "$work/sudo" << 'EOF'
#!/bin/sh
echo "sudo $*" >> "$FAKE/calls"
exec "$@"
EOF
chmod +x "$bin"/* "$work/sudo"
ln -s "$(command -v grep)" "$bin/grep"

list() { /bin/sh "$script" --list "$1"; }
all=$(list test)
extra=$(list bench; list fuzz)
# make run needs none of the tools that only the tests, the package or the fuzzer use.
for tool in libgtest-dev lintian dpkg-dev clang socat; do
    echo " $(list run) " | grep -qv " $tool " || fail "the packages of make run include $tool"
done
# install_deps TARGET UID: runs the script; its output in $work/out, the calls in $work/calls.
install_deps() {
    : > "$work/calls"
    status=0
    FAKE=$work FAKE_UID=$2 PATH=$bin /bin/sh "$script" "$1" > "$work/out" 2>&1 || status=$?
}
set_status() {  # PACKAGE=STATUS ...: the statuses that differ from "install ok installed"
    for p in $all $extra; do echo "$p install ok installed"; done > "$work/status"
    for change; do
        package=${change%%=*}
        grep -v "^$package " "$work/status" > "$work/status.new" || true
        [ "${change#*=}" = unknown ] || echo "$package ${change#*=}" >> "$work/status.new"
        mv "$work/status.new" "$work/status"
    done
}

# 1. Everything there, a trigger pending, a package on hold: nothing to do for any target.
set_status qt6-base-dev="install ok triggers-pending" cmake="hold ok installed" \
    libpng-dev="install ok triggers-awaited"
for target in run package test bench fuzz; do
    install_deps $target 1000
    [ "$status" -eq 0 ] && [ ! -s "$work/calls" ] && [ ! -s "$work/out" ] ||
        { cat "$work/out"; fail "$target: asked for something although everything is installed"; }
done

# 2. The test tools, the checkers and the packaging tools missing: make run needs none of them.
set_status lintian=unknown libgtest-dev="deinstall ok config-files" dpkg-dev=unknown \
    libbenchmark-dev=unknown clang=unknown
install_deps run 1000
[ "$status" -eq 0 ] && [ ! -s "$work/calls" ] || { cat "$work/out"; fail "run asks for more than it needs"; }

# 3. No root and no sudo: the line for root, exactly the missing packages of the target, and
#    a failure.
install_deps test 1000
[ "$status" -eq 1 ] || fail "test without root and sudo exited with $status"
[ ! -s "$work/calls" ] || fail "apt-get ran without root: $(cat "$work/calls")"
grep -qx 'install-deps: there is no sudo here; run as root: apt-get install --no-install-recommends dpkg-dev libgtest-dev lintian' "$work/out" ||
    { cat "$work/out"; fail "no apt-get line for root"; }
install_deps package 1000
grep -q 'run as root: apt-get install --no-install-recommends dpkg-dev$' "$work/out" ||
    { cat "$work/out"; fail "package: not the line of its own packages"; }

# 4. With sudo: apt-get through sudo, for the target's missing packages only.
ln -s "$work/sudo" "$bin/sudo"
install_deps bench 1000
[ "$status" -eq 0 ] || { cat "$work/out"; fail "bench with sudo exited with $status"; }
grep -q '^sudo apt-get update' "$work/calls" &&
    grep -q '^apt-get install -y -qq --no-install-recommends libbenchmark-dev$' "$work/calls" &&
    grep -q '^sudo env DEBIAN_FRONTEND=noninteractive apt-get install' "$work/calls" ||
    { cat "$work/calls"; fail "bench did not install libbenchmark-dev through sudo"; }
rm "$bin/sudo"

# 5. As root: apt-get directly.
install_deps fuzz 0
[ "$status" -eq 0 ] && ! grep -q '^sudo' "$work/calls" &&
    grep -q '^apt-get install -y -qq --no-install-recommends clang$' "$work/calls" ||
    { cat "$work/out" "$work/calls"; fail "fuzz as root"; }

# 6. An unknown target is a usage error.
install_deps everything 1000
[ "$status" -eq 2 ] || fail "an unknown target exited with $status"
echo "install-deps: each target asks for its own packages; without sudo it names the line for root"
