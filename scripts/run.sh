#!/bin/sh
# Installs what is missing, builds, and starts one of the programs:
#   sh scripts/run.sh [kelvane|sorvel|tarnik|quenby|ostrel] [ARGUMENTS...]
# Kelvane is the default.  A program this checkout does not build (its
# folder under apps/ is missing, or Qt 6 is not there) is named as not part
# of this build.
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
name=$(printf '%s' "$program" | sed 's/^./\U&/')
if [ ! -f "apps/$program/CMakeLists.txt" ]; then
  echo "$name is not part of this build: this checkout has no apps/$program." >&2
else
  echo "$name is not part of this build: it needs Qt 6 (scripts/setup.sh installs it), and the build found none." >&2
fi
built=""
for p in kelvane sorvel tarnik quenby ostrel; do
  [ -x "build/bin/$p" ] && built="$built $p"
done
[ -n "$built" ] && echo "Programs built here:$built (sh scripts/run.sh NAME)." >&2
exit 1
