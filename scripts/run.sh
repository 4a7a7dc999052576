#!/bin/sh
# Installs what is missing, builds, and starts one of the programs:
#   sh scripts/run.sh [kelvane|sorvel|tarnik|quenby|ostrel] [ARGUMENTS...]
# Kelvane is the default.  Without any of the window programs built, the
# command line's help is shown instead.
set -eu
cd "$(dirname "$0")/.."
program=kelvane
case "${1:-}" in
  kelvane|sorvel|tarnik|quenby|ostrel) program=$1; shift ;;
esac
sh scripts/setup.sh
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build build -j "$(nproc)"
if [ -x "build/bin/$program" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    name=$(printf '%s' "$program" | sed 's/^./\U&/')
    echo "$name needs a graphical display, and none is available here (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Start it from a desktop session, or under a virtual display: xvfb-run build/bin/$program" >&2
    exit 1
  fi
  exec "build/bin/$program" "$@"
fi
echo "$program is not built in this checkout." >&2
exec build/bin/ludrix --help
