#!/bin/sh
# Formats the C++ sources with clang-format and the repository's .clang-format.
#
#   sh scripts/format.sh           rewrite every tracked *.cpp and *.h in place
#   sh scripts/format.sh --check   list the files clang-format would change;
#                                  exit 1 if there are any, 0 if none
#
# Only files git tracks are touched, so build trees and scratch files stay
# out.  .clang-format is written for clang-format 14 (Debian 12); another
# version may break lines differently, so compare with that one.
set -eu
cd "$(dirname "$0")/.."

usage() {
  echo "usage: sh scripts/format.sh [--check]" >&2
  exit 2
}

check=0
case $# in
  0) ;;
  1) [ "$1" = --check ] || usage; check=1 ;;
  *) usage ;;
esac

if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: clang-format is not installed (Debian package clang-format)" >&2
  exit 2
fi
if [ ! -f .clang-format ]; then
  echo "format: .clang-format is missing at the top of the repository" >&2
  exit 2
fi

list=$(mktemp)
formatted=$(mktemp)
trap 'rm -f "$list" "$formatted"' EXIT
git ls-files -- '*.cpp' '*.h' > "$list"

status=0
while IFS= read -r f; do
  # A file deleted in the working tree but not yet in git has nothing to format.
  [ -f "$f" ] || continue
  if [ "$check" -eq 1 ]; then
    if ! clang-format --style=file "$f" > "$formatted"; then
      echo "format: clang-format failed on $f" >&2
      exit 2
    fi
    if ! cmp -s "$f" "$formatted"; then
      echo "$f"
      status=1
    fi
  elif ! clang-format -i --style=file "$f"; then
    echo "format: clang-format failed on $f" >&2
    exit 2
  fi
done < "$list"
exit "$status"
