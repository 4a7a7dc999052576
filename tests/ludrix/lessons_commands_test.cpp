// "ludrix lessons": lessons added on the command line are what the lesson
// server then serves, the list never shows a view password, and the
// command refuses what the teacher pages refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "lesson_server/dbi_handler.h"
#include "lesson_server/lesson_store.h"
#include "lessons/lesson_detail.h"
#include "lessons/lesson_protocol.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

namespace fs = std::filesystem;

// Each test works in a folder named by a random number. The database path is only named here, so
// the commands themselves create the file.
class LessonsCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("ludrix-cli-lessons-" + std::to_string(rd()));
    fs::create_directories(dir);
    db = (dir / "lessons.db").string();
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps cleanup from throwing if removal fails.
    fs::remove_all(dir, ec);
  }
  std::string Write(const std::string& name, const std::string& text) {
    // Binary mode writes the text byte for byte, with no line-end translation.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  fs::path dir;
  std::string db;
  const std::string even = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/examples/even.xml";
};

TEST_F(LessonsCommands, AddedLessonsAreServedAndListedWithoutPasswords) {
  // The password comes from a file, and its trailing newline is not part of it, since the store
  // later accepts "anna-secret".
  Outcome t = Ludrix({"lessons", "teacher", db, "Anna", "--password-file", Write("pw", "anna-secret\n")});
  ASSERT_EQ(t.code, 0) << t.err;
  // The first teacher gets id 1.
  EXPECT_EQ(t.out, "teacher 1 Anna\n");
  // The view password and the description are both read from files, and the category may contain
  // "=>".
  Outcome a = Ludrix({"lessons", "add", db, "--title", "Even", "--category", "Automata => Finite", "--solution", even,
                      "--view-password-file", Write("view", "Geheim-42\n"), "--teacher", "Anna", "--description",
                      Write("d.html", "<p>Count the a</p>")});
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, "lesson 1\n");
  // Without --teacher, the lesson is listed under "Teacher".
  Outcome b = Ludrix({"lessons", "add", db, "--title", "Open", "--category", "Automata", "--solution", even,
                      "--chicken", Write("w.txt", "3,1,CKB"), "--show-solution"});
  ASSERT_EQ(b.code, 0) << b.err;

  Outcome list = Ludrix({"lessons", "list", db});
  ASSERT_EQ(list.code, 0) << list.err;
  // The view password must not appear anywhere in the listing; a protected lesson shows only
  // "protected".
  EXPECT_EQ(list.out.find("Geheim"), std::string::npos);
  EXPECT_NE(list.out.find("1\tAutomata => Finite\tEven\tAnna\t"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\tprotected\n"), std::string::npos);
  EXPECT_NE(list.out.find("2\tAutomata\tOpen\tTeacher\t"), std::string::npos) << list.out;

  LessonStore store;
  std::string err;
  ASSERT_TRUE(store.Open(db, &err)) << err;
  EXPECT_GT(store.CheckTeacher("Anna", "anna-secret"), 0);
  EXPECT_EQ(store.CheckTeacher("Teacher", ""), 0);  // made for lessons, no login
  // Sends a form POST through the same handler the lesson server uses, then parses its answer.
  auto post = [&](const std::string& action) {
    return ParseAnswer(
        HandleDbiRequest(store, {"POST", "", "application/x-www-form-urlencoded", "", RequestBody(action, 0.3)}).body);
  };
  LessonDetail d;
  // Without the view password, the protected lesson's detail is refused.
  EXPECT_FALSE(ReadLessonDetail(post(DetailAction(1, "")), &d));
  ASSERT_TRUE(ReadLessonDetail(post(DetailAction(1, "Geheim-42")), &d));
  EXPECT_EQ(d.description, "<p>Count the a</p>");
  EXPECT_TRUE(SolutionSelectable(d.solution));
  // Without --show-solution, the solution stays hidden.
  EXPECT_FALSE(d.solution_visible);
  ASSERT_TRUE(ReadLessonDetail(post(DetailAction(2, "")), &d));
  // The text of the --chicken file is stored as it stands.
  EXPECT_EQ(d.chicken, "3,1,CKB");
  EXPECT_TRUE(d.solution_visible);
}

TEST_F(LessonsCommands, RefusesWhatThePagesRefuse) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"lessons", "add", "DB", "--category", "A", "--solution", even}, "--title is required"},
      {{"lessons", "add", "DB", "--title", "T", "--category", "A", "--solution", "/nonexistent.xml"},
       "/nonexistent.xml"},
      {{"lessons", "add", "DB", "--title", "a|b", "--category", "A", "--solution", even}, "The title is empty"},
      {{"lessons", "add", "DB", "--title", "T", "--category", "=>", "--solution", even}, "The category is empty"},
      {{"lessons", "add", "DB", "--title", "T", "--category", "A", "--solution", even, "--teacher", "a|b"},
       "a teacher's name"},
      {{"lessons", "teacher", "DB", "Bert", "--password-file", "PW"}, "at least 8 characters"},
      {{"lessons", "teacher", "DB", "Bert"}, "--password-file is required"},
      {{"lessons", "add", "DB", "--title", "T", "--category", "A", "--solution", even, "--view-password-file", "PW"},
       "at least 6 characters"},
      {{"lessons", "list", "NODB"}, "no lesson database"},
  };
  // The password file holds five characters, below both the teacher minimum of 8 and the view
  // minimum of 6.
  std::string pw = Write("short", "short\n");
  // Each case is a copy, so the placeholders DB, NODB and PW are replaced afresh for every case.
  for (auto c : cases) {
    for (auto& arg : c.args) {
      if (arg == "DB") arg = db;
      if (arg == "NODB") arg = (dir / "none.db").string();
      if (arg == "PW") arg = pw;
    }
    Outcome r = Ludrix(c.args);
    EXPECT_EQ(r.code, 2) << c.args[1];
    // The error text need only contain the expected phrase.
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // Listing a database that does not exist must not create it.
  EXPECT_FALSE(fs::exists(dir / "none.db"));
}

}  // namespace
}  // namespace ludrix::cli
