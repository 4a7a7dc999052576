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
#include <vector>

struct sqlite3;

namespace ludrix {

struct StatementCache;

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
  // The teacher's id when name and password match, else 0.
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
  std::optional<LessonRecord> GetLesson(int64_t id);
  // True for an open lesson, or when password matches its view password.
  bool ViewAllowed(int64_t id, const std::string& password);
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

  sqlite3* db_ = nullptr;
  std::unique_ptr<StatementCache> statements_;
  bool fast_hashes_ = false;
};

}  // namespace ludrix
