// A fresh lesson database in a temporary folder with two teachers, and
// small helpers to post protocol requests to the handlers in memory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "lesson_server/dbi_handler.h"
#include "lesson_server/lesson_store.h"
#include "lesson_server/site_handler.h"
#include "lessons/lesson_protocol.h"

namespace ludrix::testing {

// Reads the whole file at path in binary mode, so its bytes come back unchanged.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The even-number-of-a automaton as its document.
inline std::string EvenSolution() {
  TAutomaton a;
  std::string err;
  // Loads the example document from the source tree and returns it as AutomatonFileText renders
  // it.
  LoadAutomatonFile(std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/examples/even.xml", a, &err);
  return AutomatonFileText(a);
}

// Each test gets its own database in a fresh temporary folder with the teachers Anna and Bert;
// tests reach it through store directly or through the handler helpers.
class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random_device draws in the folder name keep tests that run at the same time from sharing
    // a database.
    dir_ = std::filesystem::temp_directory_path() / ("ludrix-lessons-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    std::string err;
    ASSERT_TRUE(store.Open(DbPath(), &err)) << err;
    // Teachers and lessons added through store from here on use the fast hashes; the live test
    // opens a second store when it needs the server's own cost.
    store.UseFastHashesForTests();
    anna = store.AddTeacher("Anna", "anna-secret-1", &err);
    ASSERT_GT(anna, 0) << err;
    bert = store.AddTeacher("Bert", "bert-secret-2", &err);
    ASSERT_GT(bert, 0) << err;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(dir_, ec);
  }

  std::string DbPath() const { return (dir_ / "lessons.db").string(); }
  const std::filesystem::path& Dir() const { return dir_; }

  // Adds a lesson through the teacher pages.
  int64_t Submit(const std::string& teacher, const std::string& password, LessonForm form) {
    std::string err;
    // A form without a solution gets the even automaton, so tests fill in only the fields they
    // care about.
    if (form.solution.empty()) form.solution = EvenSolution();
    int64_t id = SubmitLessonForm(store, teacher, password, form, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }

  // Sends a form post to the dbi handler in memory, with no query and no cookie.
  CgiResponse Post(const std::string& body) {
    return HandleDbiRequest(store, {"POST", "", "application/x-www-form-urlencoded", "", body});
  }
  // Posts a protocol action and parses the handler's answer into rows.
  AMySQLQuery Rows(const std::string& action) { return ParseAnswer(Post(RequestBody(action, 0.5)).body); }

  LessonStore store;
  int64_t anna = 0, bert = 0;

 private:
  std::filesystem::path dir_;
};

}  // namespace ludrix::testing
