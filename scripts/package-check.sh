#!/bin/sh
# Builds the Debian package from a finished build and checks the installed
# suite:
#   sh scripts/package-check.sh [BUILD_DIR]        (default build)
#
# 1. cpack writes BUILD_DIR/ludrix_<version>_amd64.deb.
# 2. `cmake --install` into a temporary prefix: the programs there find
#    their data without any variable (safe on every machine).
# 3. The package is installed with dpkg -i (and apt-get -f install) into a
#    throwaway root, checked there (scripts/package-install-test.sh) and
#    purged again.  The throwaway root is a copy-on-write overlay of this
#    machine's root in a private mount namespace, so the machine itself is
#    never changed; that needs root.  Without root or overlay support the
#    step is skipped -- except under CI=true, where the machine is itself a
#    throwaway Debian root and the package goes into it directly (and is
#    purged afterwards).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ludrix-package.XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT INT TERM

say() { echo "package-check: $*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

# --- 1. the package
version=$("$build/bin/ludrix" --version | sed -n 's/^ludrix //p')
[ -n "$version" ] || fail "ludrix --version printed no version"
deb="$build/ludrix_${version}_amd64.deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
[ -f "$deb" ] || fail "cpack wrote no $deb"
say "built $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libqt6widgets6*) ;; *) fail "Depends lacks the Qt libraries: $depends" ;; esac
case "$(dpkg-deb -f "$deb" Recommends)" in *chezscheme*) ;; *) fail "Recommends lacks the toolchains" ;; esac

# --- 2. a relocated installation
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install"; }
env -u LUDRIX_DATA_DIR "$prefix/bin/ludrix" automaton info "$prefix/share/ludrix/examples/even.xml" >"$work/info.txt" \
  || fail "the installed ludrix does not read its example"
env -u LUDRIX_DATA_DIR QT_QPA_PLATFORM=offscreen "$prefix/bin/kelvane" -auto "$prefix/share/ludrix/examples/even.xml" \
  "$work/even.png" || fail "the installed kelvane -auto failed"
[ -s "$work/even.png" ] || fail "the installed kelvane -auto wrote no picture"
[ -x "$prefix/libexec/ludrix/yacc" ] && [ -x "$prefix/libexec/ludrix/dbi.cgi" ] || fail "helpers missing in libexec/ludrix"
for f in Kelvane.lang Kelvane.xsd pregexp.ss yacc.jtpl help/index.html help/ludrix.html icons/apps/kelvane.svg \
         lesson_server/lighttpd-ludrix.conf; do
  [ -f "$prefix/share/ludrix/$f" ] || fail "share/ludrix/$f is not installed"
done
grep -q "$prefix/libexec/ludrix/dbi.cgi" "$prefix/share/ludrix/lesson_server/lighttpd-ludrix.conf" \
  || fail "the lesson server's configuration does not name the installed dbi.cgi"
say "relocated installation in a temporary prefix works"

# --- 3. the package in a throwaway root
inner="$root/scripts/package-install-test.sh"
overlay() {
  # overlay WORK COMMAND...: runs COMMAND in a private mount namespace with
  # WORK/merged a copy-on-write view of / (its changes land in WORK/upper).
  mkdir -p "$1/upper" "$1/scratch" "$1/merged"
  unshare -m sh -eu -c '
      work=$1; shift
      mount -t overlay overlay -o "lowerdir=/,upperdir=$work/upper,workdir=$work/scratch" "$work/merged"
      for d in proc dev sys; do mount --rbind "/$d" "$work/merged/$d"; done
      mount -t tmpfs tmpfs "$work/merged/tmp"
      "$@"' sh "$@"
}
if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null 2>&1 && overlay "$work/probe" true 2>/dev/null; then
  overlay "$work/root" sh -c 'cp "$1" "$2" "$3/merged/tmp/" && exec chroot "$3/merged" sh "/tmp/$(basename "$2")" "/tmp/$(basename "$1")"' \
    sh "$deb" "$inner" "$work/root" || fail "the installed package did not pass (see above)"
  say "package installed, checked and purged in a throwaway root"
elif [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
  if dpkg-query -W -f='${Status}' ludrix 2>/dev/null | grep -q 'ok installed'; then
    fail "ludrix is already installed on this machine; not replacing it"
  fi
  say "no overlay root here; CI machine: installing into it directly"
  sh "$inner" "$deb" || fail "the installed package did not pass (see above)"
  say "package installed, checked and purged"
else
  say "skipped the installation of the package: needs root and an overlay root, or CI=true on a throwaway machine"
fi
