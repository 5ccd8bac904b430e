#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing the program need (Debian 12, as root), then
# configures and builds it in build/. Installing is skipped when everything is there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
          qt6-base-private-dev libx11-dev
          fonts-ipafont-gothic fonts-ipafont-mincho xvfb xauth poppler-utils
          cups printer-driver-cups-pdf
          desktop-file-utils appstream x11-utils e2fsprogs xfsprogs qt6ct
          dbus at-spi2-core python3-gi gir1.2-atspi-2.0
          clang libclang-rt-14-dev
          libmpv-dev libmpv2
          qt6-l10n-tools qt6-tools-dev fonts-nanum)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

build_dir="${KVIZO_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# KVIZO_BUILD_TARGET builds one target (and what it needs) instead of everything.
cmake --build "$build_dir" -j "$(nproc)" ${KVIZO_BUILD_TARGET:+--target "$KVIZO_BUILD_TARGET"}
