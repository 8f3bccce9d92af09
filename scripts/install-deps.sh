#!/bin/sh
# Installs the Debian/Ubuntu packages that one make target needs, and only those:
#
#   scripts/install-deps.sh run|test|package|bench|fuzz
#   scripts/install-deps.sh --list TARGET      (prints the target's packages, installs nothing)
#
#   run      building and running the editor and monopx-cli
#   package  run's, plus Debian's packaging tools (make package)
#   test     run's and package's, plus the test libraries, the Kermit programs the transfer
#            tests talk to, and the checkers the package tests use (make test)
#   bench    run's, plus Google Benchmark (make bench)
#   fuzz     run's, plus clang and its fuzzer runtime (make fuzz)
#
# Does nothing when every package is installed (a package whose triggers are still pending
# counts as installed). Not run as root, it uses sudo; without sudo it prints the apt-get line
# for root to run and fails.
set -eu

run="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
libxcb1-dev qt6-translations-l10n libpng-dev libjpeg-dev libgif-dev"
package="dpkg-dev file"
test_tools="libgtest-dev libgmock-dev fonts-dejavu-core socat gkermit ckermit
lintian desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin
gtk-update-icon-cache groff-base man-db bash-completion xvfb openbox xdotool"

list=false
if [ "${1:-}" = --list ]; then
  list=true
  shift
fi
case "${1:-}" in
  run) packages=$run ;;
  package) packages="$run $package" ;;
  test) packages="$run $package $test_tools" ;;
  bench) packages="$run libbenchmark-dev" ;;
  fuzz) packages="$run clang libclang-rt-dev" ;;
  *)
    echo "usage: $0 [--list] run|test|package|bench|fuzz" >&2
    exit 2
    ;;
esac

if $list; then
  echo $packages
  exit 0
fi

if ! command -v dpkg-query > /dev/null 2>&1; then
  echo "install-deps: no dpkg-query here, so this is no Debian or Ubuntu system; install the" \
    "equivalents of these packages yourself:" $packages >&2
  exit 0
fi

# The third word of a package's status: "installed", or "triggers-pending" and
# "triggers-awaited" for a package that is installed and waits for another one's triggers.
missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2> /dev/null || true)
  case "$status" in
    *" installed" | *" triggers-pending" | *" triggers-awaited") ;;
    *) missing="$missing $p" ;;
  esac
done
[ -z "$missing" ] && exit 0

install_line="apt-get install --no-install-recommends$missing"
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo > /dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps: these packages are missing:$missing" >&2
  echo "install-deps: there is no sudo here; run as root: $install_line" >&2
  exit 1
fi

echo "Installing:$missing"
if ! $as_root apt-get update -qq ||
  ! $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends $missing; then
  echo "install-deps: the installation failed; run as root: apt-get update && $install_line" >&2
  exit 1
fi
