#!/bin/sh
# Load test of the lesson server: a fresh database with 20 lessons (two of
# them protected), the server started by scripts/lesson-server.sh on a free
# loopback port, a look at the teacher pages, then CLIENTS clients listing
# and fetching lessons for SECONDS seconds; every answer is checked for
# completeness.
#   sh bench/lesson_server_load/run.sh [CLIENTS] [SECONDS] [protected]
# (default 200 30; "protected": every fetch opens the protected lesson 1
# with its password, then with the view token, as a class would)
# Needs build/bin/ludrix, dbi.cgi, site.cgi and lesson_load_client
# (LUDRIX_BIN_DIR names another folder).  Exit code 1 when any request
# failed or any answer was incomplete.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
clients=${1:-200}
seconds=${2:-30}
mode=${3:-}
bin=${LUDRIX_BIN_DIR:-$root/build/bin}
lessons=20
work=$(mktemp -d "${TMPDIR:-/tmp}/ludrix-load.XXXXXX")
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

db=$work/lessons.db
example=$root/data/runtime/examples/even.xml
printf '<p>Build an automaton for the words with an even number of a.</p>\n' > "$work/task.html"
i=1
while [ "$i" -le "$lessons" ]; do
  set -- --title "Lesson $i" --category "Load => Group $((i % 4))" --solution "$example" --description "$work/task.html"
  [ "$i" -le 2 ] && printf 'secret-%s\n' "$i" > "$work/view-$i" && set -- "$@" --view-password-file "$work/view-$i"
  "$bin/ludrix" lessons add "$db" "$@" >/dev/null
  i=$((i + 1))
done

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
LUDRIX_LESSONS_DB=$db LUDRIX_BIN_DIR=$bin sh "$root/scripts/lesson-server.sh" "$port" 2>"$work/server.log" &
server=$!
tries=0
until "$bin/lesson_load_client" "$port" 1 0.01 "$lessons" >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ]; then
    echo "lesson server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  sleep 0.1
done
# The teacher pages come from the same server (their own program).
python3 - "$port" <<'PY'
import sys, urllib.request
url = "http://127.0.0.1:%s/cgi-bin/ludrix/kelvane/site.cgi?lang=en&site=add" % sys.argv[1]
with urllib.request.urlopen(url, timeout=30) as answer:
    page = answer.read().decode("utf-8")
    if answer.status != 200 or 'name="login_token"' not in page:
        sys.exit("the teacher pages did not answer with their login form")
PY
if [ "$mode" = protected ]; then
  "$bin/lesson_load_client" "$port" "$clients" "$seconds" "$lessons" 1 secret-1
else
  "$bin/lesson_load_client" "$port" "$clients" "$seconds" "$lessons"
fi
