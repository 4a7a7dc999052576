// LessonStore: the lesson server's database, one SQLite file holding the
// teachers, their lessons and the teachers' login sessions.  It is the
// only code that speaks SQL, and every statement is prepared with bound
// values, so no text from a request ever becomes part of a statement.
//
// Passwords (teachers' and lessons' view passwords) are stored only as
// salted slow hashes (password_hash.h); session tokens only as their
// digest.  The file is created with its tables on first open; several
// CGI processes may read and write it at once (write-ahead log, a busy
// timeout instead of an immediate failure).  A store lives as long as its
// server process: the connection and its prepared statements are kept and
// reused from request to request.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;

namespace ludrix {

struct StatementCache;

// View passwords shorter than this are refused (the back-off makes
// guessing slow, not hopeless).
inline constexpr size_t kMinViewPasswordLength = 6;

struct LessonRecord {
  int64_t id = 0;          // 0 for a lesson not stored yet
  int64_t teacher_id = 0;  // the owner
  std::string author;      // the owner's name (read only)
  std::string date;        // "YYYY-MM-DD" of the last change (read only)
  std::string title;
  std::string category;     // "A => B"
  std::string description;  // HTML fragment
  std::string solution;     // automaton document
  std::string start;        // automaton document, may be empty
  std::string chicken;      // chicken program, may be empty
  bool solution_visible = false;
  bool protected_view = false;  // has a view password (read only)
};

// What a list answer shows of a lesson.
struct LessonListEntry {
  int64_t id = 0;
  std::string author, date, title, category;
  bool protected_view = false;
};

// One thing a guesser may aim at (an address, a lesson, an account): after
// free_failures wrong guesses within window_seconds it is locked, first
// for a second, then twice as long with every further failure, at most
// max_lock_seconds.
struct GuessSubject {
  std::string scope;    // "view-address", "view-lesson", "login-address", "login-account"
  std::string subject;  // the address, lesson id or name
  int64_t free_failures = 10;
  int64_t window_seconds = 60;
  int64_t max_lock_seconds = 900;
};

struct TeacherSession {
  int64_t teacher_id = 0;
  std::string teacher_name;
  std::string csrf_token;
};

class LessonStore {
 public:
  LessonStore();
  ~LessonStore();
  LessonStore(const LessonStore&) = delete;
  LessonStore& operator=(const LessonStore&) = delete;

  // Opens (and on first use creates) the database file.
  bool Open(const std::string& path, std::string* err);
  bool IsOpen() const { return db_ != nullptr; }
  // Tests hash new passwords at the smallest cost; a server never does.
  void UseFastHashesForTests() { fast_hashes_ = true; }

  // Teachers.  Names are 1 to 64 printable characters; passwords at least
  // 8 bytes.  Returns the new teacher's id, 0 on failure (name taken).  An
  // account made without a login (below) gets its password here.
  int64_t AddTeacher(const std::string& name, const std::string& password, std::string* err);
  // The teacher's id; an unknown name becomes an account that cannot log
  // in until AddTeacher gives it a password (lessons added from the
  // command line).  0 with *err for a name that is not allowed.
  int64_t TeacherForLessons(const std::string& name, std::string* err);
  // The teacher's id when name and password match, else 0.  An unknown
  // name costs the same hashing work as a wrong password.
  int64_t CheckTeacher(const std::string& name, const std::string& password);
  int64_t TeacherId(const std::string& name);

  // Lessons.  AddLesson stores lesson for lesson.teacher_id and returns its
  // id (0 on failure).  An empty view_password leaves the lesson open.
  int64_t AddLesson(const LessonRecord& lesson, const std::string& view_password, std::string* err);
  // Changes a lesson of teacher_id; false (nothing changed) when the lesson
  // does not exist or belongs to another teacher.  The view password:
  // nullopt keeps it, "" removes it, anything else replaces it.
  bool UpdateLesson(int64_t teacher_id, const LessonRecord& lesson, const std::optional<std::string>& view_password,
                    std::string* err);
  // Deletes a lesson of teacher_id; false when there is none of theirs.
  bool DeleteLesson(int64_t teacher_id, int64_t id);
  std::optional<LessonRecord> GetLesson(int64_t id);
  // True for an open lesson, or when password matches its view password.
  bool ViewAllowed(int64_t id, const std::string& password);
  // The stored view password hash ("" for an open lesson), nullopt when
  // there is no such lesson.
  std::optional<std::string> ViewHash(int64_t id);
  // A short-lived signed token that opens lesson id instead of its view
  // password (see view_token.h); "" on failure.  Changing the password
  // ends the tokens given out for the old one.
  std::string IssueViewToken(int64_t id);
  bool ViewTokenAllowed(int64_t id, const std::string& token);

  // Back-off against guessing, kept in the database so that it holds
  // across the server's processes: the seconds still to wait before any of
  // subjects may guess again (0: go ahead), and a wrong guess counted.
  int64_t GuessDelay(const std::vector<GuessSubject>& subjects);
  void RecordFailedGuess(const std::vector<GuessSubject>& subjects);
  // All lessons (empty search) or those whose title, category or
  // description contains search (ASCII letters compared without case), by
  // category and title.  The description of a protected lesson is not
  // searched: the hits would tell its text word by word.
  std::vector<LessonListEntry> ListLessons(const std::string& search = "");
  std::vector<LessonListEntry> LessonsOf(int64_t teacher_id);

  // Sessions: a random token (given to the browser as a cookie) and a
  // random form token; both live for hours, and a logout ends them.
  // Returns the cookie token, "" on failure.
  std::string CreateSession(int64_t teacher_id, std::string* csrf_token);
  std::optional<TeacherSession> FindSession(const std::string& token);
  void EndSession(const std::string& token);

 private:
  bool Exec(const char* sql, std::string* err);
  void Close();
  // The key that signs view tokens, made at random on first use and kept
  // in the database.
  std::string TokenKey();

  sqlite3* db_ = nullptr;
  std::unique_ptr<StatementCache> statements_;
  bool fast_hashes_ = false;
  std::string token_key_;
  // Per lesson: the view hash and the keyed digest of the password that
  // last passed it here (see ViewAllowed).
  std::unordered_map<int64_t, std::pair<std::string, std::string>> verified_views_;
};

}  // namespace ludrix
