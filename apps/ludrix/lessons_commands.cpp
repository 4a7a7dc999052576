// "ludrix lessons": filling and listing a lesson server's database without
// the teacher pages, for teachers who prepare many lessons at once.
//
// The lessons pass the same checks as on the teacher pages; the solution
// and starting automata are read with the editor's file reader (automaton
// XML or JFLAP) and stored as automaton documents.  The list never shows
// view passwords (the database has only their hashes anyway), just whether
// a lesson has one.  Passwords come from files, not from stdin prompts.
// Exit codes: 0 success, 2 bad usage, an unreadable file or a lesson the
// checks refuse.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "command.h"
#include "lesson_server/lesson_store.h"
#include "lesson_server/site_handler.h"

namespace ludrix::cli {
namespace {

// "-" reads all of stdin. Any other path is read whole in binary mode, so CR/LF pairs reach the
// caller unchanged.
bool ReadText(const std::string& path, std::string* text, std::string* error) {
  if (path == "-") {
    std::ostringstream s;
    s << std::cin.rdbuf();
    *text = s.str();
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read \"" + Quoted(path) + "\"";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

// An automaton file as the document the lesson stores.
bool ReadAutomaton(const std::string& path, std::string* text, std::string* error) {
  // Loading and then writing back with AutomatonFileText stores JFLAP input in the same document
  // form as automaton XML. The loader's own message is used when it gives one, otherwise a generic
  // "cannot read".
  TAutomaton a;
  std::string err;
  if (!LoadAutomatonFile(path, a, &err)) {
    *error = err.empty() ? "cannot read \"" + Quoted(path) + "\"" : Quoted(path) + ": " + OneLine(err);
    return false;
  }
  *text = AutomatonFileText(a);
  return true;
}

// Only list passes must_exist, so listing a path that is not a regular file fails before Open is
// called; teacher and add leave a missing database to Open.
bool OpenStore(CommandContext& c, LessonStore& store, bool must_exist, std::string* error) {
  const std::string& path = c.args.Operand(0);
  if (must_exist && !std::filesystem::is_regular_file(path)) {
    *error = "no lesson database \"" + Quoted(path) + "\"";
    return false;
  }
  return store.Open(path, error);
}

int Teacher(CommandContext& c) {
  std::optional<std::string> file = c.args.Value("--password-file");
  if (!file) return c.Fail("--password-file is required (the password is its first line; - reads stdin)");
  std::string text, error;
  if (!ReadText(*file, &text, &error)) return c.Fail(error);
  // The password is the text up to the first CR or LF: "abc\r\n" gives "abc", and a file with no
  // line break is used whole. An empty first line is not refused here.
  std::string password = text.substr(0, text.find_first_of("\r\n"));
  LessonStore store;
  if (!OpenStore(c, store, false, &error)) return c.Fail(error);
  int64_t id = store.AddTeacher(c.args.Operand(1), password, &error);
  // AddTeacher reports failure as id 0, with the message in error.
  if (id == 0) return c.Fail(error);
  c.out << "teacher " << id << " " << c.args.Operand(1) << "\n";
  return kExitSuccess;
}

int Add(CommandContext& c) {
  LessonForm form;
  std::string error;
  // All three required options are checked before any file is read.
  for (const char* required : {"--title", "--category", "--solution"}) {
    if (!c.args.Value(required)) return c.Fail(std::string(required) + " is required");
  }
  form.title = *c.args.Value("--title");
  form.category = *c.args.Value("--category");
  if (!ReadAutomaton(*c.args.Value("--solution"), &form.solution, &error)) return c.Fail(error);
  if (auto start = c.args.Value("--start"); start && !ReadAutomaton(*start, &form.start, &error)) return c.Fail(error);
  if (auto chicken = c.args.Value("--chicken"); chicken && !ReadText(*chicken, &form.chicken, &error))
    return c.Fail(error);
  if (auto description = c.args.Value("--description");
      description && !ReadText(*description, &form.description, &error))
    return c.Fail(error);
  if (auto file = c.args.Value("--view-password-file")) {
    // the first line of the file; never on the command line, where every
    // user of the machine could read it
    std::string text;
    if (!ReadText(*file, &text, &error)) return c.Fail(error);
    form.view_password = text.substr(0, text.find_first_of("\r\n"));
    // A given file must give a non-empty password; without the option the password stays empty and
    // the lesson is listed as open.
    if (form.view_password.empty()) return c.Fail("the view password file's first line is empty");
  }
  form.solution_visible = c.args.Has("--show-solution");
  // An empty problem string means the form passes the teacher-page checks; "en" selects English
  // messages.
  if (std::string problem = LessonFormProblem(form, "en"); !problem.empty()) return c.Fail(OneLine(problem));
  if (form.view_password.size() > 128) return c.Fail("the view password is longer than 128 bytes");
  // Both checks count bytes, and an empty password skips the minimum because it means no password
  // at all.
  if (!form.view_password.empty() && form.view_password.size() < kMinViewPasswordLength)
    return c.Fail("the view password needs at least 6 characters");

  // The store is opened only after every check has passed, so a refused lesson never touches the
  // database.
  LessonStore store;
  if (!OpenStore(c, store, false, &error)) return c.Fail(error);
  // The owner defaults to the name Teacher; 0 means the lookup failed and error says why.
  const int64_t teacher = store.TeacherForLessons(c.args.Value("--teacher").value_or("Teacher"), &error);
  if (teacher == 0) return c.Fail(error);
  LessonRecord record = LessonRecordOf(form, teacher);
  // The view password travels beside the record rather than inside it, and is handed to AddLesson
  // as the plain first line.
  int64_t id = store.AddLesson(record, form.view_password, &error);
  if (id == 0) return c.Fail(error);
  c.out << "lesson " << id << "\n";
  return kExitSuccess;
}

int List(CommandContext& c) {
  LessonStore store;
  std::string error;
  if (!OpenStore(c, store, true, &error)) return c.Fail(error);
  // One tab-separated line per lesson; a view password shows only as protected or open.
  for (const LessonListEntry& e : store.ListLessons()) {
    c.out << e.id << "\t" << e.category << "\t" << e.title << "\t" << e.author << "\t" << e.date << "\t"
          << (e.protected_view ? "protected" : "open") << "\n";
  }
  return kExitSuccess;
}

}  // namespace

LUDRIX_COMMAND({.group = "lessons",
                .name = "teacher",
                .operands = "DB NAME",
                .summary = "Adds a teacher account to a lesson database (created when missing).",
                .min_operands = 2,
                .max_operands = 2,
                .options = {{"--password-file", "FILE", "the password is the first line of FILE (- reads stdin)"}},
                .run = Teacher});
// Only DB is an operand; the lesson itself comes entirely from the options, which Add reads and
// checks.
LUDRIX_COMMAND({.group = "lessons",
                .name = "add",
                .operands = "DB",
                .summary = "Adds a lesson to a lesson database (created when missing); prints its number.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"--title", "T", "the lesson's title"},
                            {"--category", "PATH", "folders separated by =>, e.g. \"Automata => Finite\""},
                            {"--solution", "FILE", "the solution automaton (automaton XML or JFLAP)"},
                            {"--start", "FILE", "the automaton the student starts from"},
                            {"--chicken", "FILE", "a chicken world program"},
                            {"--description", "FILE", "the task description (HTML)"},
                            {"--view-password-file", "FILE",
                             "students need the password on the first line of FILE (- reads stdin)"},
                            {"--show-solution", "", "students may look at the solution"},
                            {"--teacher", "NAME", "the lesson's owner (default Teacher)"}},
                .run = Add});
LUDRIX_COMMAND({.group = "lessons",
                .name = "list",
                .operands = "DB",
                .summary = "Lists the lessons: number, category, title, author, date, open or protected.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {},
                .run = List});

}  // namespace ludrix::cli
