#!/bin/sh
# Installs the Debian package given as the argument into THIS root, checks
# the installed suite the way a desktop uses it, purges the package and
# checks that nothing of it stays.  Only for throwaway roots:
# scripts/package-check.sh runs it in an overlay copy of the machine's root
# (or, under CI=true, on the throwaway CI machine itself).
set -eu
deb=$1
export DEBIAN_FRONTEND=noninteractive
say() { echo "package-install-test: $*" >&2; }
fail() { say "FAILED: $*"; exit 1; }
work=$(mktemp -d)

# --- install: dpkg, then apt for anything the package depends on that is missing
if ! dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
  apt-get -f install -y -qq -o APT::Install-Recommends=false >>"$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log" >&2; fail "dpkg -i and apt-get -f install"; }
fi
dpkg-query -W -f='${Status}' ludrix | grep -q 'ok installed' || fail "ludrix is not installed"
dpkg -L ludrix >"$work/files"

# --- the command line and an unattended drawing, from the installed files only
unset LUDRIX_DATA_DIR
version=$(dpkg-query -W -f='${Version}' ludrix)
[ "$(ludrix --version)" = "ludrix $version" ] || fail "ludrix --version does not print the package's version $version"
example=/usr/share/ludrix/examples/even.xml
ludrix automaton info "$example" >"$work/info.txt" || fail "ludrix automaton info $example"
xvfb-run -a kelvane -auto "$example" "$work/even.png" || fail "kelvane -auto under xvfb-run"
[ -s "$work/even.png" ] || fail "kelvane -auto wrote no picture"
man -w ludrix >/dev/null 2>&1 || [ -f /usr/share/man/man1/ludrix.1.gz ] || fail "no manual page"
[ -f /usr/share/bash-completion/completions/ludrix ] || fail "no bash completion"

# --- desktop entries, file types, icons
entries=$(grep '^/usr/share/applications/.*\.desktop$' "$work/files")
[ -n "$entries" ] || fail "no desktop entries"
for entry in $entries; do
  desktop-file-validate --no-hints "$entry" || fail "desktop-file-validate $entry"
done
update-mime-database /usr/share/mime 2>"$work/mime.log" && [ ! -s "$work/mime.log" ] \
  || { cat "$work/mime.log" >&2; fail "update-mime-database"; }
gtk-update-icon-cache -f -t /usr/share/icons/hicolor >/dev/null 2>"$work/icons.log" && [ ! -s "$work/icons.log" ] \
  || { cat "$work/icons.log" >&2; fail "gtk-update-icon-cache"; }
update-desktop-database /usr/share/applications 2>/dev/null || true

# One file of each kind; xdg-mime answers as the desktop would.
samples=$work/samples
mkdir -p "$samples"
cp "$example" "$samples/automaton.xml"
printf '<?xml version="1.0" encoding="utf-8" ?>\n<REGEXP><ALPHABET/><EXPRESSION value="a"/></REGEXP>\n' >"$samples/expression.xml"
printf '<?xml version="1.0" encoding="utf-8"?>\n<QUENBY CodeType="Java"/>\n' >"$samples/compiler.xml"
printf '<?xml version="1.0" encoding="utf-8"?>\n<TDIAGRAM/>\n' >"$samples/diagram.xml"
printf '<?xml version="1.0"?>\n<structure><type>fa</type><automaton/></structure>\n' >"$samples/machine.jff"
printf 'S -> a S b | EPSILON\n' >"$samples/grammar.txt"
printf '<?xml version="1.0"?>\n<other/>\n' >"$samples/other.xml"
mismatch=""
for pair in automaton.xml=application/x-ludrix-automaton:kelvane.desktop \
            expression.xml=application/x-ludrix-regexp:sorvel.desktop \
            compiler.xml=application/x-ludrix-compiler:quenby.desktop \
            diagram.xml=application/x-ludrix-tdiagram:ostrel.desktop \
            machine.jff=application/x-jflap:kelvane.desktop \
            grammar.txt=text/plain: other.xml=application/xml:; do
  file=${pair%%=*} rest=${pair#*=}
  want=${rest%%:*} program=${rest#*:}
  got=$(XDG_CURRENT_DESKTOP=X-Generic xdg-mime query filetype "$samples/$file" 2>/dev/null || true)
  [ "$got" = "$want" ] || mismatch="$mismatch $file:$got(not $want)"
  # a program whose entry the package has opens its type on a double-click
  if [ -n "$program" ] && [ -f "/usr/share/applications/$program" ]; then
    default=$(XDG_CURRENT_DESKTOP=X-Generic xdg-mime query default "$want" 2>/dev/null || true)
    [ "$default" = "$program" ] || mismatch="$mismatch $want:opens-with-$default(not $program)"
  fi
done
[ -z "$mismatch" ] || fail "file types:$mismatch"
if [ -f /usr/share/applications/tarnik.desktop ]; then
  grep -q '^MimeType=.*text/plain;' /usr/share/applications/tarnik.desktop || fail "Tarnik does not offer to open text files"
fi
say "installed: version $version, $(echo "$entries" | wc -w) menu entries, file types and icons in place"

# --- purge: nothing of the package may stay
dpkg --purge ludrix >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "dpkg --purge"; }
left=""
while IFS= read -r path; do
  [ -n "$path" ] && [ ! -d "$path" ] && [ -e "$path" ] && left="$left $path"
done <"$work/files"
for dir in /usr/share/ludrix /usr/libexec/ludrix; do [ -e "$dir" ] && left="$left $dir"; done
[ -z "$left" ] || fail "left behind after purge:$left"
got=$(XDG_CURRENT_DESKTOP=X-Generic xdg-mime query filetype "$samples/automaton.xml" 2>/dev/null || true)
[ "$got" = application/xml ] || fail "the file types stay registered after purge ($got)"
rm -rf "$work"
say "purged; nothing of the package stays"
