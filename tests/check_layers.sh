#!/bin/sh
# Checks that the includes run one way: domain libraries, then the shared
# widgets, then the programs.  Each source folder lists the folders its
# files may include from; a quoted include of any other folder, or of a
# bare file name that is not beside the including file, is an arrow back up
# the layers and fails the check.  The shared window and automaton views
# must not name a program either.  A program includes only the libraries
# and the shared widgets, never another program's files; the command line
# and the lesson server include no widgets at all.
set -eu
cd "$(dirname "$0")/.."

allowed() {
  case "$1" in
    src/common) echo "common" ;;
    src/export) echo "export common" ;;
    src/automaton) echo "automaton export common" ;;
    src/regex) echo "regex automaton export common" ;;
    src/grammar) echo "grammar automaton export common" ;;
    src/quenby) echo "quenby grammar automaton export common" ;;
    src/ostrel) echo "ostrel export common" ;;
    src/grading) echo "grading regex grammar automaton export common" ;;
    src/lessons) echo "lessons grading automaton export common" ;;
    src/lesson_server) echo "lesson_server lessons automaton export common" ;;
    src/chicken) echo "chicken automaton export common" ;;
    src/raster) echo "raster automaton ostrel export common" ;;
    src/automaton_export) echo "automaton_export raster quenby grammar regex automaton export common" ;;
    src/ui) echo "ui raster export common" ;;
    src/automaton_view) echo "automaton_view ui raster regex automaton export common" ;;
    apps/ludrix | apps/lesson_server) echo "$libraries" ;;
    apps/*) echo "$libraries ui automaton_view" ;;
    *) echo "" ;;
  esac
}

# Every library folder: all of src/ but the widget layers.
libraries=$(for d in src/*; do [ -d "$d" ] && basename "$d"; done | grep -v '^ui$' | grep -v '^automaton_view$' | tr '\n' ' ')

status=0
report=$(mktemp)
for dir in src/* apps/*; do
  [ -d "$dir" ] || continue
  ok=$(allowed "$dir")
  if [ -z "$ok" ]; then
    echo "layers: $dir has no place in the layer table" >&2
    status=1
    continue
  fi
  for file in "$dir"/*.h "$dir"/*.cpp; do
    [ -f "$file" ] || continue
    grep -o '^#include "[^"]*"' "$file" | sed 's/^#include "//; s/"$//' | while read -r inc; do
      case "$inc" in
        */*) folder=${inc%%/*} ;;
        *) [ -f "$dir/$inc" ] && continue; folder="" ;;
      esac
      found=0
      for a in $ok; do [ "$folder" = "$a" ] && found=1; done
      # A moc file of the same folder is generated, not included across layers.
      case "$inc" in *.moc | moc_*) found=1 ;; esac
      if [ "$found" = 0 ]; then
        echo "layers: $file includes \"$inc\"" >&2
        echo x
      fi
    done
  done
done > "$report" 2>&1 || true
if [ -s "$report" ]; then
  grep -v '^x$' "$report" >&2 || true
  status=1
fi
rm -f "$report"

if grep -ril 'kelvane\|sorvel\|tarnik\|quenby\|ostrel' src/ui src/automaton_view >/dev/null 2>&1; then
  echo "layers: the shared window names a program:" >&2
  grep -rin 'kelvane\|sorvel\|tarnik\|quenby\|ostrel' src/ui src/automaton_view >&2 || true
  status=1
fi
[ "$status" = 0 ] && echo "layers: every include runs down the layers"
exit "$status"
