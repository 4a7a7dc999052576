#!/bin/sh
# Installs everything Ludrix needs to build, run and test on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqscintilla2-qt6-dev libgl-dev qt6-webengine-dev
  libxml2-dev libxml2-utils libpcre2-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev
  fonts-liberation fonts-dejavu-core
  librsvg2-bin ghostscript
  xvfb xauth x11-utils imagemagick
  default-jdk-headless mono-mcs mono-runtime fpc chezscheme
  libgraphviz-dev graphviz
  texlive-latex-base texlive-latex-extra texlive-pictures
  lighttpd libsqlite3-dev sqlite3 libsodium-dev
  libfcgi-dev libfcgi0ldbl
  byacc bison
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
  gtk-update-icon-cache hicolor-icon-theme
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these packages are missing and installing them needs root:$missing" >&2
    exit 1
  fi
  echo "setup: installing$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
fi
