#!/bin/sh
# Starts the lesson server in the foreground: lighttpd on 127.0.0.1 serving
# the programs dbi.cgi ("/cgi-bin/dbi.cgi", the workbook's protocol) and
# site.cgi ("/cgi-bin/ludrix/kelvane/site.cgi", the teacher pages).  They
# run as FastCGI programs, a few of each started by lighttpd and kept, so a
# request costs no process start and no opening of the database; behind
# another web server they also run as plain CGI programs.
#   sh scripts/lesson-server.sh [PORT]        (default 8080; Ctrl+C stops it)
# The database is the file LUDRIX_LESSONS_DB names (default:
# ~/.local/share/Morvane-K2/lessons.db); it is created on the first start.
# The CGI programs come from LUDRIX_BIN_DIR (default build/bin; built when
# missing).  lighttpd gets its own generated configuration, so nothing of
# the system's web server setup is used or changed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8080}
case "$port" in
  '' | *[!0-9]*) echo "lesson-server: the port must be a number, not \"$port\"" >&2; exit 2 ;;
esac
if [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "lesson-server: the port must lie between 1 and 65535" >&2
  exit 2
fi
bin=${LUDRIX_BIN_DIR:-$root/build/bin}
if [ ! -x "$bin/dbi.cgi" ] || [ ! -x "$bin/site.cgi" ]; then
  [ -f "$root/build/build.ninja" ] || cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$root/build" -j 2 --target lesson_dbi_cgi lesson_site_cgi
  bin=$root/build/bin
fi
bin=$(cd "$bin" && pwd)
db=${LUDRIX_LESSONS_DB:-${XDG_DATA_HOME:-$HOME/.local/share}/Morvane-K2/lessons.db}
mkdir -p "$(dirname "$db")"
db=$(cd "$(dirname "$db")" && pwd)/$(basename "$db")
# The paths go into the configuration as quoted strings.
for path in "$db" "$bin"; do
  case "$path" in
    *'"'* | *'\'* | *'$'*) echo "lesson-server: the path \"$path\" may not contain \", \\ or \$" >&2; exit 2 ;;
  esac
done
# First start: dbi.cgi creates the database with its tables.
if [ ! -f "$db" ]; then
  REQUEST_METHOD=GET LUDRIX_LESSONS_DB=$db "$bin/dbi.cgi" </dev/null >/dev/null
  echo "lesson-server: created the lesson database $db" >&2
fi

# Connections that idle cost lighttpd almost nothing but a descriptor, so
# the limits are set high (as far as the descriptor limit allows) and idle
# connections are dropped soon: a request header or body that stalls for
# 10 s, a kept-alive connection after 5 s.  A flood of idle sockets thus
# neither fills the connection table nor lasts.  (A per-address connection
# limit needs mod_evasive, which Debian's lighttpd 1.4.69 no longer has;
# put a per-address limit in the firewall or the front web server of a
# public server.)
fds=$(ulimit -Hn 2>/dev/null || echo 4096)
case "$fds" in '' | *[!0-9]*) fds=65536 ;; esac
[ "$fds" -gt 65536 ] && fds=65536
[ "$fds" -lt 256 ] && fds=256
conns=$((fds / 2))

run=${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}}/ludrix-lesson-server-$(id -u)-$port
rm -rf "$run"
mkdir -p "$run/www"
chmod 700 "$run"
cat > "$run/lighttpd.conf" <<CONF
server.bind = "127.0.0.1"
server.port = $port
server.document-root = "$run/www"
server.errorlog = "$run/error.log"
server.modules = ( "mod_fastcgi" )
server.max-request-size = 1024
server.max-fds = $fds
server.max-connections = $conns
server.listen-backlog = 1024
server.max-read-idle = 10
server.max-write-idle = 30
server.max-keep-alive-idle = 5
# Each program process answers one request at a time; lighttpd queues the
# rest on the program's socket.  dbi.cgi's requests are short database
# reads; site.cgi's logins spend a deliberate fraction of a second hashing.
fastcgi.server = (
  "/cgi-bin/dbi.cgi" => ((
    "socket" => "$run/dbi.socket",
    "bin-path" => "$bin/dbi.cgi",
    "bin-environment" => ( "LUDRIX_LESSONS_DB" => "$db" ),
    "max-procs" => 4,
    "listen-backlog" => 1024,
    "check-local" => "disable",
  )),
  "/cgi-bin/ludrix/kelvane/site.cgi" => ((
    "socket" => "$run/site.socket",
    "bin-path" => "$bin/site.cgi",
    "bin-environment" => ( "LUDRIX_LESSONS_DB" => "$db" ),
    "max-procs" => 2,
    "listen-backlog" => 1024,
    "check-local" => "disable",
  )),
)
CONF
echo "lesson-server: http://127.0.0.1:$port/cgi-bin/dbi.cgi (database $db, log $run/error.log)" >&2
exec lighttpd -D -f "$run/lighttpd.conf"
