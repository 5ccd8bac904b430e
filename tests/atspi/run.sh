#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the answer-sheet check through AT-SPI on a private session bus: the program and
# everything it needs (X server, accessibility bus, registry) live and die with this run.
# Usage: run.sh PATH/TO/kvizo-practice
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:?usage: run.sh PATH/TO/kvizo-practice}"

# Debian's Python, which has the AT-SPI bindings (a python3 first on PATH may not).
python=/usr/bin/python3
for tool in "$python" /usr/bin/dbus-run-session /usr/bin/Xvfb /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
  if [ ! -x "$tool" ]; then
    echo "FAIL: $tool is missing (install the packages of scripts/setup.sh)" >&2
    exit 1
  fi
done
if ! "$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null; then
  echo "FAIL: the AT-SPI bindings for $python are missing (gir1.2-atspi-2.0, python3-gi)" >&2
  exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kvizo-atspi.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# The script stops what it started on every way out; the outer limit only guards against a
# hang in the bus itself, and kills what is left after a grace period.
timeout -k 5 58 /usr/bin/dbus-run-session -- "$python" "$here/sheet.py" "$program" "$work"
