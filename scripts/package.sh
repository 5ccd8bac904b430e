#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (build/kvizo-practice_<version>_<arch>.deb) from the install rules
# and checks it with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
KVIZO_BUILD_TARGET=kvizo-practice bash scripts/setup.sh
# dpkg-shlibdeps (through CPack) needs file to tell executables apart.
for package in dpkg-dev lintian file; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "$package"
  fi
done
rm -f build/kvizo-practice_*.deb
(cd build && cpack -G DEB)
deb=$(ls build/kvizo-practice_*.deb)
echo "== lintian $deb"
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  # lintian warns about being run as root, a warning about how this script runs, not about the
  # package: it reads a copy of the package as an unprivileged user instead.
  check_dir=$(mktemp -d)
  trap 'rm -rf "$check_dir"' EXIT
  cp "$deb" "$check_dir/"
  chmod 755 "$check_dir"
  chmod 644 "$check_dir/$(basename "$deb")"
  runuser -u nobody -- env HOME="$check_dir" TMPDIR="$check_dir" lintian --info "$check_dir/$(basename "$deb")"
else
  lintian --info "$deb"
fi
