// The lesson database (see lesson_store.h).  A small statement wrapper
// binds and steps; every value reaches SQLite as a bound parameter.  Each
// statement text is prepared once per connection and kept: a use borrows
// it and resets it afterwards, which also ends its read of the file, so a
// long-lived server never holds an old snapshot between requests.  The schema is created with IF NOT EXISTS on every
// open, so the first start of the server makes the file and later starts find it.
#include "lesson_server/lesson_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <unordered_map>

#include "lesson_server/password_hash.h"
#include "lesson_server/view_token.h"
#include "lessons/lesson_protocol.h"

namespace ludrix {
namespace {

constexpr int64_t kSessionSeconds = 8 * 3600;
constexpr int64_t kSchemaVersion = 2;

const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS teachers (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS lessons (
  id INTEGER PRIMARY KEY,
  teacher_id INTEGER NOT NULL REFERENCES teachers(id),
  title TEXT NOT NULL,
  category TEXT NOT NULL,
  description TEXT NOT NULL,
  solution TEXT NOT NULL,
  start TEXT NOT NULL,
  chicken TEXT NOT NULL,
  view_hash TEXT NOT NULL,
  solution_visible INTEGER NOT NULL,
  changed TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
  digest TEXT PRIMARY KEY,
  teacher_id INTEGER NOT NULL REFERENCES teachers(id),
  csrf TEXT NOT NULL,
  expires INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS guesses (
  scope TEXT NOT NULL,
  subject TEXT NOT NULL,
  failures INTEGER NOT NULL,
  window_start INTEGER NOT NULL,
  locked_until INTEGER NOT NULL,
  PRIMARY KEY (scope, subject)
);
CREATE TABLE IF NOT EXISTS secrets (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
PRAGMA user_version = 2;
)sql";

}  // namespace

// The prepared statements of one connection, by their SQL text.
struct StatementCache {
  struct Entry {
    sqlite3_stmt* stmt = nullptr;
    bool in_use = false;
  };
  sqlite3* db = nullptr;
  std::unordered_map<std::string, Entry> entries;

  void Clear() {
    for (auto& [sql, entry] : entries) sqlite3_finalize(entry.stmt);
    entries.clear();
  }
};

namespace {

class Statement {
 public:
  // Borrows the cached statement for sql; when that one is in use already
  // (a statement run while another of the same text is open), a private
  // one is prepared and finalized afterwards.
  Statement(StatementCache& cache, const char* sql) {
    StatementCache::Entry& entry = cache.entries[sql];
    if (!entry.stmt) sqlite3_prepare_v2(cache.db, sql, -1, &entry.stmt, nullptr);
    if (entry.stmt && !entry.in_use) {
      entry.in_use = true;
      entry_ = &entry;
      stmt_ = entry.stmt;
    } else {
      sqlite3_prepare_v2(cache.db, sql, -1, &stmt_, nullptr);
    }
  }
  ~Statement() {
    if (entry_) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
      entry_->in_use = false;
    } else {
      sqlite3_finalize(stmt_);
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  Statement& Bind(int i, const std::string& text) {
    if (stmt_) sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, i, value);
    return *this;
  }
  // True while a row is there.
  bool Row() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
  // Runs a statement without rows; true when it completed.
  bool Run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }
  std::string Text(int column) const {
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt_, column)) : std::string();
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  StatementCache::Entry* entry_ = nullptr;
};

bool Fail(std::string* err, const std::string& message) {
  if (err) *err = message;
  return false;
}

bool ValidTeacherName(const std::string& name) {
  if (name.empty() || name.size() > 64 || !PlainFieldAllowed(name)) return false;
  for (unsigned char c : name) {
    if (c < 32 || c == 127) return false;
  }
  return true;
}

// The fields a list answer needs, from "SELECT l.id, t.name, l.changed,
// l.title, l.category, l.view_hash ...".
LessonListEntry ListEntry(const Statement& s) {
  LessonListEntry e;
  e.id = s.Int(0);
  e.author = s.Text(1);
  e.date = s.Text(2);
  e.title = s.Text(3);
  e.category = s.Text(4);
  e.protected_view = !s.Text(5).empty();
  return e;
}

// The database and its write-ahead log hold password hashes and the
// token key: only the server's user may read them.  SQLite gives the log
// files the mode of the database file, so the database is made 0600 before
// SQLite opens it, and files left readable by an older server are closed.
void KeepPrivate(const std::string& path) {
  if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::string file = path + suffix;
    struct stat st;
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077))
      ::chmod(file.c_str(), st.st_mode & 0600);
  }
}

// A hash of the login cost that no password matches in practice: an
// unknown name is checked against it, so it costs what a known name costs
// and the answer time does not tell which names exist.
const std::string& UnknownNameHash() {
  static const std::string hash = HashPassword(RandomToken(16), PasswordCost::Login);
  return hash;
}

std::string LikePattern(const std::string& search) {
  std::string p = "%";
  for (char c : search) {
    if (c == '%' || c == '_' || c == '\\') p += '\\';
    p += c;
  }
  return p + "%";
}

}  // namespace

LessonStore::LessonStore() : statements_(std::make_unique<StatementCache>()) {}

LessonStore::~LessonStore() { Close(); }

void LessonStore::Close() {
  statements_->Clear();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  statements_->db = nullptr;
  token_key_.clear();
  verified_views_.clear();
}

bool LessonStore::Exec(const char* sql, std::string* err) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  std::string text = message ? message : "unknown database error";
  sqlite3_free(message);
  return Fail(err, text);
}

bool LessonStore::Open(const std::string& path, std::string* err) {
  Close();
  KeepPrivate(path);
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    return Fail(err, path + ": " + message);
  }
  statements_->db = db_;
  // Several server processes share the file: a writer waits up to ten
  // seconds for another instead of failing at once.
  sqlite3_busy_timeout(db_, 10000);
  sqlite3_extended_result_codes(db_, 1);
  // The schema is made only while the file has none yet (user_version 0).
  // The write-ahead log lets readers go on reading the last committed
  // state while one process writes; it is a property of the file, set
  // again on every open so that a file made elsewhere gets it too.  With
  // the log, NORMAL synchronisation still never corrupts the file.
  bool ready = false;
  {
    Statement version(*statements_, "PRAGMA user_version");
    ready = version.Row() && version.Int(0) == kSchemaVersion;
  }
  if (!Exec("PRAGMA foreign_keys=ON;", err) || !Exec("PRAGMA journal_mode=WAL;", err) ||
      !Exec("PRAGMA synchronous=NORMAL;", err) || (!ready && !Exec(kSchema, err))) {
    Close();
    return false;
  }
  return true;
}

int64_t LessonStore::AddTeacher(const std::string& name, const std::string& password, std::string* err) {
  if (!db_) return Fail(err, "the database is not open");
  if (!ValidTeacherName(name)) return Fail(err, "a teacher's name is 1 to 64 printable characters without \"|\"");
  if (password.size() < 8) return Fail(err, "a teacher's password has at least 8 characters");
  int64_t existing = 0;
  {
    Statement s(*statements_, "SELECT id, password_hash FROM teachers WHERE name = ?1");
    if (s.Bind(1, name).Row()) {
      if (!s.Text(1).empty()) return Fail(err, "the teacher \"" + name + "\" exists already");
      existing = s.Int(0);
    }
  }
  std::string hash = HashPassword(password, fast_hashes_ ? PasswordCost::Fast : PasswordCost::Login);
  if (hash.empty()) return Fail(err, "the password could not be hashed");
  if (existing) {
    Statement s(*statements_, "UPDATE teachers SET password_hash = ?2 WHERE id = ?1 AND password_hash = ''");
    if (!s.Bind(1, existing).Bind(2, hash).Run()) return Fail(err, sqlite3_errmsg(db_));
    return existing;
  }
  Statement s(*statements_, "INSERT INTO teachers (name, password_hash) VALUES (?1, ?2)");
  if (!s.Bind(1, name).Bind(2, hash).Run()) return Fail(err, sqlite3_errmsg(db_));
  return sqlite3_last_insert_rowid(db_);
}

int64_t LessonStore::TeacherForLessons(const std::string& name, std::string* err) {
  if (!db_) return Fail(err, "the database is not open");
  if (!ValidTeacherName(name)) return Fail(err, "a teacher's name is 1 to 64 printable characters without \"|\"");
  if (int64_t id = TeacherId(name)) return id;
  Statement s(*statements_, "INSERT INTO teachers (name, password_hash) VALUES (?1, '')");
  if (!s.Bind(1, name).Run()) return Fail(err, sqlite3_errmsg(db_));
  return sqlite3_last_insert_rowid(db_);
}

int64_t LessonStore::CheckTeacher(const std::string& name, const std::string& password) {
  if (!db_) return 0;
  int64_t id = 0;
  std::string hash;
  {
    Statement s(*statements_, "SELECT id, password_hash FROM teachers WHERE name = ?1");
    if (s.Bind(1, name).Row()) {
      id = s.Int(0);
      hash = s.Text(1);
    }
  }
  // Unknown names and accounts without a login do the same work as a
  // wrong password for a real account.
  if (hash.empty()) {
    VerifyPassword(fast_hashes_ ? HashPassword("x", PasswordCost::Fast) : UnknownNameHash(), password);
    return 0;
  }
  return VerifyPassword(hash, password) ? id : 0;
}

int64_t LessonStore::TeacherId(const std::string& name) {
  if (!db_) return 0;
  Statement s(*statements_, "SELECT id FROM teachers WHERE name = ?1");
  return s.Bind(1, name).Row() ? s.Int(0) : 0;
}

int64_t LessonStore::AddLesson(const LessonRecord& lesson, const std::string& view_password, std::string* err) {
  if (!db_) return Fail(err, "the database is not open");
  std::string view_hash;
  if (!view_password.empty() && view_password.size() < kMinViewPasswordLength)
    return Fail(err, "a view password has at least 6 characters");
  if (!view_password.empty()) {
    view_hash = HashPassword(view_password, fast_hashes_ ? PasswordCost::Fast : PasswordCost::LessonView);
    if (view_hash.empty()) return Fail(err, "the view password could not be hashed");
  }
  Statement s(*statements_,
              "INSERT INTO lessons (teacher_id, title, category, description, solution, start, chicken, view_hash, "
              "solution_visible, changed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, date('now'))");
  s.Bind(1, lesson.teacher_id).Bind(2, lesson.title).Bind(3, lesson.category).Bind(4, lesson.description);
  s.Bind(5, lesson.solution).Bind(6, lesson.start).Bind(7, lesson.chicken).Bind(8, view_hash);
  s.Bind(9, static_cast<int64_t>(lesson.solution_visible ? 1 : 0));
  if (!s.Run()) return Fail(err, sqlite3_errmsg(db_));
  return sqlite3_last_insert_rowid(db_);
}

bool LessonStore::UpdateLesson(int64_t teacher_id, const LessonRecord& lesson,
                               const std::optional<std::string>& view_password, std::string* err) {
  if (!db_) return Fail(err, "the database is not open");
  std::string view_hash;
  if (view_password && !view_password->empty() && view_password->size() < kMinViewPasswordLength)
    return Fail(err, "a view password has at least 6 characters");
  if (view_password && !view_password->empty()) {
    view_hash = HashPassword(*view_password, fast_hashes_ ? PasswordCost::Fast : PasswordCost::LessonView);
    if (view_hash.empty()) return Fail(err, "the view password could not be hashed");
  }
  // The owner is part of the condition, so another teacher's lesson is
  // never touched, whatever ID a form carries.
  Statement s(*statements_,
              "UPDATE lessons SET title = ?3, category = ?4, description = ?5, solution = ?6, start = ?7, chicken = "
              "?8, "
              "view_hash = CASE WHEN ?9 THEN ?10 ELSE view_hash END, solution_visible = ?11, changed = date('now') "
              "WHERE id = ?1 AND teacher_id = ?2");
  s.Bind(1, lesson.id).Bind(2, teacher_id).Bind(3, lesson.title).Bind(4, lesson.category);
  s.Bind(5, lesson.description).Bind(6, lesson.solution).Bind(7, lesson.start).Bind(8, lesson.chicken);
  s.Bind(9, static_cast<int64_t>(view_password ? 1 : 0)).Bind(10, view_hash);
  s.Bind(11, static_cast<int64_t>(lesson.solution_visible ? 1 : 0));
  if (!s.Run()) return Fail(err, sqlite3_errmsg(db_));
  if (sqlite3_changes(db_) != 1) return Fail(err, "no lesson of yours has this number");
  return true;
}

bool LessonStore::DeleteLesson(int64_t teacher_id, int64_t id) {
  if (!db_ || id <= 0) return false;
  Statement s(*statements_, "DELETE FROM lessons WHERE id = ?1 AND teacher_id = ?2");
  return s.Bind(1, id).Bind(2, teacher_id).Run() && sqlite3_changes(db_) == 1;
}

std::optional<LessonRecord> LessonStore::GetLesson(int64_t id) {
  if (!db_) return std::nullopt;
  Statement s(*statements_,
              "SELECT l.id, l.teacher_id, t.name, l.changed, l.title, l.category, l.description, l.solution, l.start, "
              "l.chicken, l.solution_visible, l.view_hash FROM lessons l JOIN teachers t ON t.id = l.teacher_id "
              "WHERE l.id = ?1");
  if (!s.Bind(1, id).Row()) return std::nullopt;
  LessonRecord r;
  r.id = s.Int(0);
  r.teacher_id = s.Int(1);
  r.author = s.Text(2);
  r.date = s.Text(3);
  r.title = s.Text(4);
  r.category = s.Text(5);
  r.description = s.Text(6);
  r.solution = s.Text(7);
  r.start = s.Text(8);
  r.chicken = s.Text(9);
  r.solution_visible = s.Int(10) != 0;
  r.protected_view = !s.Text(11).empty();
  return r;
}

std::optional<std::string> LessonStore::ViewHash(int64_t id) {
  if (!db_) return std::nullopt;
  Statement s(*statements_, "SELECT view_hash FROM lessons WHERE id = ?1");
  if (!s.Bind(1, id).Row()) return std::nullopt;
  return s.Text(0);
}

bool LessonStore::ViewAllowed(int64_t id, const std::string& password) {
  std::optional<std::string> hash = ViewHash(id);
  if (!hash) return false;
  if (hash->empty()) return true;
  // A class types the same password: once one of them has passed the slow
  // hash in this process, the others are matched against a keyed digest
  // of that password (kept in memory only, under the token key), so the
  // Argon2id cost is paid about once per process and not per student.
  // A wrong password always pays the full hash.
  const std::string key = TokenKey();
  const std::string digest = key.empty() ? "" : KeyedDigest(key, *hash + '\n' + password);
  auto known = verified_views_.find(id);
  if (!digest.empty() && known != verified_views_.end() && known->second.first == *hash &&
      SameSecret(known->second.second, digest))
    return true;
  if (!VerifyPassword(*hash, password)) return false;
  if (!digest.empty()) verified_views_[id] = {*hash, digest};
  return true;
}

std::string LessonStore::IssueViewToken(int64_t id) {
  std::optional<std::string> hash = ViewHash(id);
  std::string key = TokenKey();
  if (!hash || key.empty()) return "";
  return MakeViewToken(key, id, *hash, static_cast<int64_t>(std::time(nullptr)));
}

bool LessonStore::ViewTokenAllowed(int64_t id, const std::string& token) {
  if (token.empty()) return false;
  std::optional<std::string> hash = ViewHash(id);
  std::string key = TokenKey();
  return hash && !key.empty() && CheckViewToken(key, token, id, *hash, static_cast<int64_t>(std::time(nullptr)));
}

std::string LessonStore::TokenKey() {
  if (!token_key_.empty() || !db_) return token_key_;
  // The first process to need the key makes it; every other one reads the
  // same row, so tokens hold across the server's processes and restarts.
  {
    Statement s(*statements_, "INSERT OR IGNORE INTO secrets (name, value) VALUES ('view_token_key', ?1)");
    s.Bind(1, RandomToken(32)).Run();
  }
  Statement s(*statements_, "SELECT value FROM secrets WHERE name = 'view_token_key'");
  if (s.Row()) token_key_ = s.Text(0);
  return token_key_;
}

int64_t LessonStore::GuessDelay(const std::vector<GuessSubject>& subjects) {
  if (!db_) return 0;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  int64_t wait = 0;
  for (const GuessSubject& g : subjects) {
    Statement s(*statements_, "SELECT locked_until FROM guesses WHERE scope = ?1 AND subject = ?2");
    if (s.Bind(1, g.scope).Bind(2, g.subject).Row()) wait = std::max(wait, s.Int(0) - now);
  }
  return wait;
}

void LessonStore::RecordFailedGuess(const std::vector<GuessSubject>& subjects) {
  if (!db_) return;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  for (const GuessSubject& g : subjects) {
    // The count starts again once its window has passed; beyond the free
    // guesses every failure doubles the lock, up to the subject's cap.
    Statement s(*statements_,
                "INSERT INTO guesses (scope, subject, failures, window_start, locked_until) VALUES (?1, ?2, 1, ?3, 0) "
                "ON CONFLICT (scope, subject) DO UPDATE SET "
                "failures = CASE WHEN window_start < ?3 - ?4 THEN 1 ELSE failures + 1 END, "
                "window_start = CASE WHEN window_start < ?3 - ?4 THEN ?3 ELSE window_start END, "
                "locked_until = CASE WHEN window_start >= ?3 - ?4 AND failures + 1 >= ?5 "
                "THEN ?3 + min(?6, 1 << min(20, failures + 1 - ?5)) ELSE locked_until END");
    s.Bind(1, g.scope).Bind(2, g.subject).Bind(3, now).Bind(4, g.window_seconds);
    s.Bind(5, g.free_failures).Bind(6, g.max_lock_seconds).Run();
  }
  Statement purge(*statements_, "DELETE FROM guesses WHERE window_start < ?1 AND locked_until < ?2");
  purge.Bind(1, now - 86400).Bind(2, now).Run();
}

std::vector<LessonListEntry> LessonStore::ListLessons(const std::string& search) {
  std::vector<LessonListEntry> out;
  if (!db_) return out;
  Statement s(*statements_,
              "SELECT l.id, t.name, l.changed, l.title, l.category, l.view_hash FROM lessons l "
              "JOIN teachers t ON t.id = l.teacher_id WHERE ?1 = '' OR l.title LIKE ?2 ESCAPE '\\' "
              "OR l.category LIKE ?2 ESCAPE '\\' OR (l.view_hash = '' AND l.description LIKE ?2 ESCAPE '\\') "
              "ORDER BY l.category, l.title, l.id");
  s.Bind(1, search).Bind(2, LikePattern(search));
  while (s.Row()) out.push_back(ListEntry(s));
  return out;
}

std::vector<LessonListEntry> LessonStore::LessonsOf(int64_t teacher_id) {
  std::vector<LessonListEntry> out;
  if (!db_) return out;
  Statement s(*statements_,
              "SELECT l.id, t.name, l.changed, l.title, l.category, l.view_hash FROM lessons l "
              "JOIN teachers t ON t.id = l.teacher_id WHERE l.teacher_id = ?1 ORDER BY l.category, l.title, l.id");
  s.Bind(1, teacher_id);
  while (s.Row()) out.push_back(ListEntry(s));
  return out;
}

std::string LessonStore::CreateSession(int64_t teacher_id, std::string* csrf_token) {
  if (!db_) return "";
  std::string token = RandomToken(), csrf = RandomToken();
  if (token.empty() || csrf.empty()) return "";
  int64_t now = static_cast<int64_t>(std::time(nullptr));
  Statement purge(*statements_, "DELETE FROM sessions WHERE expires < ?1");
  purge.Bind(1, now).Run();
  Statement s(*statements_, "INSERT INTO sessions (digest, teacher_id, csrf, expires) VALUES (?1, ?2, ?3, ?4)");
  if (!s.Bind(1, TokenDigest(token)).Bind(2, teacher_id).Bind(3, csrf).Bind(4, now + kSessionSeconds).Run()) return "";
  *csrf_token = csrf;
  return token;
}

std::optional<TeacherSession> LessonStore::FindSession(const std::string& token) {
  if (!db_ || token.empty()) return std::nullopt;
  Statement s(*statements_,
              "SELECT s.teacher_id, t.name, s.csrf FROM sessions s JOIN teachers t ON t.id = s.teacher_id "
              "WHERE s.digest = ?1 AND s.expires >= ?2");
  if (!s.Bind(1, TokenDigest(token)).Bind(2, static_cast<int64_t>(std::time(nullptr))).Row()) return std::nullopt;
  return TeacherSession{s.Int(0), s.Text(1), s.Text(2)};
}

void LessonStore::EndSession(const std::string& token) {
  if (!db_) return;
  Statement s(*statements_, "DELETE FROM sessions WHERE digest = ?1");
  s.Bind(1, TokenDigest(token)).Run();
}

}  // namespace ludrix
