#!/usr/bin/env bash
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
lintian --info "$deb"
