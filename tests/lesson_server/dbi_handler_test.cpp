// The protocol side of our server: what the list and the detail answers
// carry, that view passwords never leave the server, the workbook client
// against the handler in memory, and bad requests.
#include <cstdlib>

#include "automaton/automaton_transformation.h"
#include "lesson_server/password_hash.h"
#include "lessons/lesson_client.h"
#include "lessons/lesson_detail.h"
#include "lessons/lesson_tree.h"
#include "lessons/solution_check.h"
#include "server_fixture.h"

namespace ludrix {
namespace {

using testing::ServerFixture;

class DbiHandler : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    open_id = Submit("Anna", "anna-secret-1",
                     {0, "Even a", "Automata => Finite", "<p>Even | odd\r\nlines</p>", "", "", "", "", true, true});
    secret_id = Submit("Bert", "bert-secret-2",
                       {0, "Secret", "Automata => Pushdown", "<p>hidden</p>", "", "", "", "Geheim-42", true, false});
    top_id = Submit("Bert", "bert-secret-2", {0, "Top", "Finite", "", "", "", "", "", true, false});
  }
  int64_t open_id = 0, secret_id = 0, top_id = 0;
};

TEST_F(DbiHandler, ListCarriesOnlyAMarkerForProtectedLessons) {
  for (const std::string& action : {ListAction(), SearchAction("e")}) {
    CgiResponse r = Post(RequestBody(action, 0.1));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body.find("Geheim"), std::string::npos);
    AMySQLQuery rows = ParseAnswer(r.body);
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 6u) << r.body;
      EXPECT_EQ(row[kListProtectedColumn], LessonIdOf(row) == secret_id ? "*" : "");
    }
  }
  // Neither the database file nor its journal holds the password in clear.
  for (const auto& entry : std::filesystem::directory_iterator(Dir()))
    EXPECT_EQ(testing::ReadFile(entry.path()).find("Geheim-42"), std::string::npos) << entry.path();
}

TEST_F(DbiHandler, TreeFromTheServersList) {
  AMySQLQuery rows = Rows(ListAction());
  std::vector<LessonTreeNode> tree = BuildLessonTree(rows);
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].text, "Automata");
  ASSERT_EQ(tree[0].children.size(), 2u);
  EXPECT_EQ(tree[0].children[0].text, "Finite");
  EXPECT_EQ(tree[0].children[0].children[0].lesson_id, open_id);
  EXPECT_EQ(tree[1].text, "Finite");
  EXPECT_EQ(tree[1].children[0].lesson_id, top_id);
  EXPECT_TRUE(LessonIsProtected(rows, static_cast<int>(secret_id)));
  EXPECT_FALSE(LessonIsProtected(rows, static_cast<int>(open_id)));
  // Search matches title, category and description, wildcards literally.
  // A protected lesson's description is not searched.
  EXPECT_EQ(Rows(SearchAction("hidden")).size(), 0u);
  EXPECT_EQ(Rows(SearchAction("lines")).size(), 1u);
  EXPECT_EQ(Rows(SearchAction("PUSHDOWN")).size(), 1u);
  EXPECT_EQ(Rows(SearchAction("%")).size(), 0u);
  EXPECT_EQ(Rows(SearchAction("' OR 1=1 --")).size(), 0u);
}

TEST_F(DbiHandler, DetailNeedsTheRightViewPassword) {
  struct Case {
    int64_t id;
    std::string password;
    bool delivered;
  } cases[] = {{secret_id, "Geheim-42", true},
               {secret_id, "", false},
               {secret_id, "geheim-42", false},
               {secret_id, "Geheim-42 ", false},
               {open_id, "", true},
               {open_id, "anything", true},
               {999999, "", false}};
  for (const auto& c : cases) {
    AMySQLQuery rows = Rows(DetailAction(static_cast<int>(c.id), c.password));
    LessonDetail d;
    EXPECT_EQ(ReadLessonDetail(rows, &d), c.delivered) << c.id << " " << c.password;
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 12u);
    if (!c.delivered) {
      for (const auto& f : rows[0]) EXPECT_EQ(f, "");
    }
  }
}

// The workbook client against the handler, the way Kelvane uses it: the
// description and the solution survive the trip, and the solution read
// back accepts the same words as the one the teacher stored.
TEST_F(DbiHandler, ClientReadsWhatTheTeacherStored) {
  InMemoryTransport transport([this](const RecordedRequest& r) {
    EXPECT_EQ(r.url, std::string(kDefaultLessonServer) + kLessonScriptPath);
    CgiResponse answer = Post(r.body);
    TransportResult t = OkResult(answer.body);
    t.http_status = answer.status;
    return t;
  });
  RecordingPrompter prompter;
  LessonClient client(transport, &prompter);
  LessonDetail d;
  ASSERT_TRUE(client.RequestDetail(static_cast<int>(open_id), "", [&](const LessonAnswer& a) {
    EXPECT_TRUE(a.ok);
    EXPECT_TRUE(ReadLessonDetail(a.rows, &d));
  }));
  EXPECT_EQ(d.author, "Anna");
  EXPECT_EQ(d.title, "Even a");
  EXPECT_EQ(d.description, "<p>Even &#124; odd\r\nlines</p>");
  EXPECT_TRUE(d.solution_visible);
  EXPECT_EQ(d.date.size(), 10u);
  EXPECT_TRUE(SolutionSelectable(d.solution));
  TAutomaton lesson, stored;
  std::string err;
  ASSERT_TRUE(LoadLessonAutomaton(d.solution, lesson, &err)) << err;
  ASSERT_TRUE(LoadAutomatonText(testing::EvenSolution(), stored, &err));
  EXPECT_TRUE(CompareLanguages(lesson, stored).equivalent);
  EXPECT_EQ(lesson.Automaton.States.size(), 2u);
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(DbiHandler, BadRequestsGetNothing) {
  struct Case {
    std::string method, content_type, body;
    int status;
  } cases[] = {
      {"POST", "application/x-www-form-urlencoded", "action=DROPTABLE", 400},
      {"POST", "application/x-www-form-urlencoded", "action=GETITEMEX", 400},
      {"POST", "application/x-www-form-urlencoded", "action=GETITEMEX&ID=", 400},
      {"POST", "application/x-www-form-urlencoded", "action=GETITEMEX&ID=1+OR+1%3D1", 400},
      {"POST", "application/x-www-form-urlencoded", "action=GETITEMEX&ID=-1", 400},
      {"POST", "application/x-www-form-urlencoded", "action=GETITEMEX&ID=0x1", 400},
      {"POST", "application/x-www-form-urlencoded", "action=GETITEMEX&ID=99999999999999999999999", 400},
      {"POST", "application/x-www-form-urlencoded", "action=GETTABLE%G", 400},
      {"POST", "text/plain", "action=GETTABLE", 400},
      {"POST", "application/x-www-form-urlencoded", "", 400},
      {"PUT", "application/x-www-form-urlencoded", "action=GETTABLE", 405},
      {"GET", "", "", 200},
  };
  for (const auto& c : cases) {
    CgiResponse r = HandleDbiRequest(store, {c.method, "", c.content_type, "", c.body});
    EXPECT_EQ(r.status, c.status) << c.body;
    EXPECT_EQ(r.body.find("Secret"), std::string::npos);
    EXPECT_EQ(r.body.find("hidden"), std::string::npos);
    if (c.status == 200) {
      EXPECT_EQ(r.body, "");
    }
  }
  // The first ID of a repeated field counts; it never mixes two lessons.
  AMySQLQuery rows =
      ParseAnswer(Post("action=GETITEMEX&ID=" + std::to_string(open_id) + "&ID=" + std::to_string(secret_id)).body);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][kDetailTitleColumn], "Even a");
}

// The CGI program itself: the body is read exactly as announced, and an
// oversized or short body is refused before anything is handled.
TEST_F(DbiHandler, CgiProgramRefusesBrokenBodies) {
  std::filesystem::path body = Dir() / "body.txt", out = Dir() / "out.txt";
  { std::ofstream(body, std::ios::binary) << "action=GETTABLE"; }
  struct Case {
    std::string length;
    std::string status;
  } cases[] = {{"15", "Status: 200"}, {"", "Status: 411"},        {"20", "Status: 400"},
               {"-1", "Status: 400"}, {"2000000", "Status: 413"}, {"15x", "Status: 400"}};
  for (const auto& c : cases) {
    std::string command = "REQUEST_METHOD=POST CONTENT_TYPE=application/x-www-form-urlencoded CONTENT_LENGTH='" +
                          c.length + "' LUDRIX_LESSONS_DB='" + DbPath() + "' '" + LUDRIX_BIN_DIR + "/dbi.cgi' < '" +
                          body.string() + "' > '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string answer = testing::ReadFile(out);
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.length << ": " << answer;
    if (c.status == "Status: 200") {
      EXPECT_NE(answer.find("|Even a|"), std::string::npos);
    }
  }
}

// A server process keeps its store (connection and prepared statements)
// from request to request: it must see what another process saved in the
// meantime, never the snapshot of its first read, and the file must be in
// write-ahead log mode so a reader does not wait for a writer.
TEST_F(DbiHandler, LongLivedStoreSeesOtherWriters) {
  ASSERT_EQ(Rows(ListAction()).size(), 3u);
  ASSERT_EQ(ParseAnswer(Post("action=GETITEMEX&ID=" + std::to_string(open_id)).body)[0][kDetailTitleColumn], "Even a");
  LessonStore other;
  std::string err;
  ASSERT_TRUE(other.Open(DbPath(), &err)) << err;
  LessonRecord lesson;
  lesson.teacher_id = anna;
  lesson.title = "Later";
  lesson.category = "Automata";
  lesson.solution = testing::EvenSolution();
  int64_t later = other.AddLesson(lesson, "", &err);
  ASSERT_GT(later, 0) << err;
  lesson.id = open_id;
  lesson.title = "Even a, changed";
  ASSERT_TRUE(other.UpdateLesson(anna, lesson, std::nullopt, &err)) << err;
  EXPECT_EQ(Rows(ListAction()).size(), 4u);
  EXPECT_EQ(ParseAnswer(Post("action=GETITEMEX&ID=" + std::to_string(open_id)).body)[0][kDetailTitleColumn],
            "Even a, changed");
  EXPECT_EQ(ParseAnswer(Post("action=GETITEMEX&ID=" + std::to_string(later)).body)[0][kDetailTitleColumn], "Later");
  EXPECT_EQ(std::system(("test \"$(sqlite3 '" + DbPath() + "' 'PRAGMA journal_mode')\" = wal").c_str()), 0);
}

TEST(PasswordHash, SaltedAndSlow) {
  std::string a = HashPassword("Geheim-42", PasswordCost::LessonView);
  std::string b = HashPassword("Geheim-42", PasswordCost::LessonView);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(VerifyPassword(a, "Geheim-42"));
  EXPECT_TRUE(VerifyPassword(b, "Geheim-42"));
  EXPECT_FALSE(VerifyPassword(a, "geheim-42"));
  EXPECT_FALSE(VerifyPassword("", ""));
  EXPECT_FALSE(VerifyPassword("$argon2id$garbage", "x"));
  EXPECT_NE(RandomToken(), RandomToken());
  EXPECT_EQ(RandomToken(16).size(), 32u);
  EXPECT_TRUE(SameSecret("abc", "abc"));
  EXPECT_FALSE(SameSecret("abc", "abd"));
  EXPECT_FALSE(SameSecret("", ""));
}

}  // namespace
}  // namespace ludrix
