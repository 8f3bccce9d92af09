#!/bin/sh
# Installs the Debian/Ubuntu packages that building and testing MONOPX needs.
# Does nothing when every package is already there; uses sudo when not run as root.
set -eu

packages="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev
libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
xvfb xauth xdotool imagemagick fonts-dejavu-core
qt6-serialport-dev qt6-translations-l10n socat gkermit ckermit libpng-dev
dpkg-dev lintian desktop-file-utils appstream libxml2-utils groff-base man-db bash-completion"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=""
else
  sudo_cmd="sudo"
fi
$sudo_cmd apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends $missing
