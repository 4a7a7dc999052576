#!/bin/sh
# Installs what is missing, builds, and starts Kelvane.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/bin/kelvane ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Kelvane needs a graphical display, and none is available here (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Start it from a desktop session, or under a virtual display: xvfb-run build/bin/kelvane" >&2
    exit 1
  fi
  exec build/bin/kelvane "$@"
fi
exec build/bin/ludrix --help
