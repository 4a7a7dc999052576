#!/usr/bin/env python3
"""Durability of the lesson server under kill -9: WRITERS teachers' browsers
save lessons through the teacher pages as fast as they can while the
server's programs (dbi.cgi, site.cgi) are killed with SIGKILL a few times
and then lighttpd itself (the script starts it again).  Every lesson whose
save was acknowledged (303 to /cgi-bin/dbi.cgi?saved=ID) must be in the
database at the end.

  python3 bench/lesson_server_load/durability.py [WRITERS] [PROGRAM_KILLS] [SERVER_KILLS]
(default 50 4 3).  Needs build/bin/ludrix, dbi.cgi and site.cgi."""
import hashlib, os, secrets, signal, socket, sqlite3, subprocess, sys, tempfile, threading, time, urllib.parse

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
bin_dir = os.environ.get("LUDRIX_BIN_DIR", os.path.join(root, "build", "bin"))
writers = int(sys.argv[1]) if len(sys.argv) > 1 else 50
program_kills = int(sys.argv[2]) if len(sys.argv) > 2 else 4
server_kills = int(sys.argv[3]) if len(sys.argv) > 3 else 3
work = tempfile.mkdtemp(prefix="ludrix-durability.")
db = os.path.join(work, "lessons.db")
with open(os.path.join(work, "pw"), "w") as f:
    f.write("anna-secret-1\n")
subprocess.run([os.path.join(bin_dir, "ludrix"), "lessons", "teacher", db, "Anna", "--password-file",
                os.path.join(work, "pw")], check=True, stdout=subprocess.DEVNULL)
solution = open(os.path.join(root, "data", "runtime", "examples", "even.xml")).read()

# One session per writer, made in the database directly (a login costs a
# deliberate fraction of a second of hashing each).
sessions = []
con = sqlite3.connect(db)
for _ in range(writers):
    token, csrf = secrets.token_hex(32), secrets.token_hex(32)
    con.execute("INSERT INTO sessions (digest, teacher_id, csrf, expires) VALUES (?, 1, ?, ?)",
                (hashlib.blake2b(token.encode(), digest_size=32).hexdigest(), csrf, int(time.time()) + 3600))
    sessions.append((token, csrf))
con.commit()
con.close()

s = socket.socket(); s.bind(("127.0.0.1", 0)); port = s.getsockname()[1]; s.close()
env = dict(os.environ, LUDRIX_LESSONS_DB=db, LUDRIX_BIN_DIR=bin_dir, XDG_RUNTIME_DIR=work)
server = None

def start():
    global server
    server = subprocess.Popen(["sh", os.path.join(root, "scripts", "lesson-server.sh"), str(port)], env=env,
                              stderr=subprocess.DEVNULL)
    for _ in range(200):
        try:
            with socket.create_connection(("127.0.0.1", port), 0.2):
                return
        except OSError:
            time.sleep(0.05)

def save(token, csrf, title):
    body = urllib.parse.urlencode({"do": "save", "csrf": csrf, "id": "0", "title": title, "category": "Durability",
                                   "solution": solution})
    request = ("POST /cgi-bin/ludrix/kelvane/site.cgi?lang=en&site=add HTTP/1.0\r\nHost: x\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\nCookie: ludrix_session=%s\r\n"
               "Content-Length: %d\r\n\r\n%s" % (token, len(body), body)).encode()
    with socket.create_connection(("127.0.0.1", port), 10) as c:
        c.sendall(request)
        answer = b""
        while True:
            chunk = c.recv(65536)
            if not chunk:
                break
            answer += chunk
    return answer.startswith(b"HTTP/1.0 303") and b"/cgi-bin/dbi.cgi?saved=" in answer

acknowledged, lock, stop = [], threading.Lock(), threading.Event()

def writer(i):
    token, csrf = sessions[i]
    n = 0
    while not stop.is_set():
        title = "w%d-%d" % (i, n)
        n += 1
        try:
            if save(token, csrf, title):
                with lock:
                    acknowledged.append(title)
        except OSError:
            time.sleep(0.05)

def children(pid):
    out = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                if int(fields[1]) == pid:
                    out.append(int(entry))
            except OSError:
                pass
    return out

start()
threads = [threading.Thread(target=writer, args=(i,)) for i in range(writers)]
for t in threads:
    t.start()
for _ in range(program_kills):
    time.sleep(3)
    for pid in children(server.pid):
        os.kill(pid, signal.SIGKILL)
for _ in range(server_kills):
    time.sleep(3)
    server.send_signal(signal.SIGKILL)
    server.wait()
    start()
time.sleep(3)
stop.set()
for t in threads:
    t.join()
server.terminate()
server.wait()
con = sqlite3.connect(db)
stored = {row[0] for row in con.execute("SELECT title FROM lessons")}
lost = [t for t in acknowledged if t not in stored]
print("acknowledged %d, stored %d, lost %d (program kills %d, server kills %d)" %
      (len(acknowledged), len(stored), len(lost), program_kills, server_kills))
integrity = con.execute("PRAGMA integrity_check").fetchone()[0]
print("integrity:", integrity)
subprocess.run(["rm", "-rf", work])
sys.exit(1 if lost or integrity != "ok" else 0)
