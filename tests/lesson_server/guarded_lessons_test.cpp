// What a hostile student and a careless teacher meet: the solution stays
// on the server unless the lesson allows it and the server judges answers
// instead, guessing view passwords and logins is backed off across server
// processes, view tokens replace the password after one right guess, the
// files are private, and text the protocol cannot carry is refused with a
// message that says why.
#include <sys/stat.h>

#include <chrono>
#include <random>

#include "automaton/automaton_file.h"
#include "lesson_server/password_hash.h"
#include "lesson_server/view_token.h"
#include "lessons/lesson_detail.h"
#include "lessons/server_check.h"
#include "lessons/solution_check.h"
#include "server_fixture.h"

namespace ludrix {
namespace {

using testing::EvenSolution;
using testing::ServerFixture;

// A DEA over {a, b} with the states 0..n-1, state 0 initial, from a table
// of targets and a set of final states.
std::string Dfa(const std::vector<std::pair<int, int>>& targets, const std::vector<bool>& final_states,
                const std::string& kind = "DEA") {
  TAutomaton a;
  a.SetKind(kind);
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  for (size_t i = 0; i < targets.size(); ++i) a.AddState("s" + std::to_string(i));
  for (size_t i = 0; i < targets.size(); ++i) {
    auto* s = a.FindState("s" + std::to_string(i));
    s->Final = final_states[i];
    a.AddCondition(a.AddTransition(s, "s" + std::to_string(targets[i].first)), "a");
    a.AddCondition(a.AddTransition(s, "s" + std::to_string(targets[i].second)), "b");
  }
  a.Automaton.InitialState = "s0";
  return AutomatonFileText(a);
}

class GuardedLessons : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    hidden_id = Submit("Anna", "anna-secret-1", {0, "Hidden", "A", "<p>even a</p>", "", "", "", "", true, false});
    shown_id = Submit("Anna", "anna-secret-1", {0, "Shown", "A", "", "", "", "", "", true, true});
    locked_id = Submit("Bert", "bert-secret-2", {0, "Locked", "B", "", "", "", "", "Geheim-42", true, false});
  }
  CgiResponse From(const std::string& address, const std::string& body) {
    CgiRequest r{"POST", "", "application/x-www-form-urlencoded", "", RequestBody(body, 0.5)};
    r.remote_addr = address;
    return HandleDbiRequest(store, r);
  }
  ServerCheckAnswer Check(int64_t id, const std::string& answer, const std::string& password = "",
                          const std::string& token = "") {
    ServerCheckAnswer a;
    EXPECT_TRUE(ReadCheckAnswer(
        ParseAnswer(Post(RequestBody(CheckAction(static_cast<int>(id), password, token, answer), 0.5)).body), &a));
    return a;
  }
  int64_t hidden_id = 0, shown_id = 0, locked_id = 0;
};

// The even solution's transitions, recognisable in any answer that leaks them.
bool HoldsStates(const std::string& text) { return text.find("<STATE") != std::string::npos; }

TEST_F(GuardedLessons, SolutionOnlyWhereTheLessonAllowsIt) {
  ASSERT_TRUE(HoldsStates(EvenSolution()));
  LessonDetail d;
  ASSERT_TRUE(ReadLessonDetail(Rows(DetailAction(static_cast<int>(shown_id), "")), &d));
  EXPECT_TRUE(d.solution_visible);
  EXPECT_TRUE(HoldsStates(d.solution));  // the old answer shape

  ASSERT_TRUE(ReadLessonDetail(Rows(DetailAction(static_cast<int>(hidden_id), "")), &d));
  EXPECT_FALSE(d.solution_visible);
  EXPECT_FALSE(HoldsStates(d.solution)) << d.solution;
  // The stand-in still gives the workbook the kind and the alphabet.
  EXPECT_TRUE(SolutionSelectable(d.solution));
  TAutomaton shell;
  std::string err;
  ASSERT_TRUE(LoadLessonAutomaton(d.solution, shell, &err)) << err;
  EXPECT_EQ(shell.GetKind(), "DEA");
  EXPECT_EQ(shell.Automaton.Alphabet.size(), 2u);
  EXPECT_TRUE(shell.Automaton.States.empty());

  // No other request brings it out: list, search, repeated fields, the
  // check with a wrong or unreadable answer, a query string.
  std::vector<std::string> bodies = {
      RequestBody(ListAction(), 0.1),
      RequestBody(SearchAction("STATE"), 0.1),
      RequestBody(DetailAction(static_cast<int>(hidden_id), "") + "&ID=" + std::to_string(shown_id), 0.1),
      RequestBody(CheckAction(static_cast<int>(hidden_id), "", "", Dfa({{0, 0}}, {false})), 0.1),
      RequestBody(CheckAction(static_cast<int>(hidden_id), "", "", "<AUTOMATON/>"), 0.1),
      RequestBody(CheckAction(static_cast<int>(hidden_id), "", "", Dfa({{0, 0}}, {false}, "MOORE")), 0.1),
      RequestBody("GETITEMEX&ID=" + std::to_string(hidden_id) + "&showsolution=1", 0.1)};
  for (const std::string& body : bodies) EXPECT_FALSE(HoldsStates(Post(body).body)) << body;
}

TEST_F(GuardedLessons, ServerJudgesAnswersWithTheShortestWitness) {
  struct Case {
    std::string answer;
    ServerVerdict verdict;
    std::string witness;
    bool accepted_by_solution;
    std::string message;
  } cases[] = {
      // even number of a: right, also with a redundant third state
      {Dfa({{1, 0}, {0, 1}}, {true, false}), ServerVerdict::Right, "", false, ""},
      {Dfa({{1, 0}, {2, 1}, {1, 2}}, {true, false, true}), ServerVerdict::Right, "", false, ""},
      // odd number of a: the empty word tells them apart
      {Dfa({{1, 0}, {0, 1}}, {false, true}), ServerVerdict::Wrong, "ε", true, ""},
      // everything: "a" is accepted wrongly
      {Dfa({{0, 0}}, {true}), ServerVerdict::Wrong, "a", false, ""},
      {Dfa({{0, 0}}, {true}, "MOORE"), ServerVerdict::Refused, "", false, kMessageCannotCheck},
      {"<AUTOMATON>", ServerVerdict::Refused, "", false, kMessageAnswerUnreadable},
      {std::string(kMaxAnswerBytes + 1, ' '), ServerVerdict::Refused, "", false, kMessageAnswerTooLarge},
  };
  for (const auto& c : cases) {
    ServerCheckAnswer a = Check(hidden_id, c.answer);
    EXPECT_EQ(a.verdict, c.verdict) << c.answer.substr(0, 300);
    EXPECT_EQ(a.witness, c.witness);
    EXPECT_EQ(a.accepted_by_solution, c.accepted_by_solution);
    EXPECT_EQ(a.message.rfind(c.message, 0), 0u) << a.message;
    // Only a right answer earns the solution (for the result window's picture).
    EXPECT_EQ(HoldsStates(a.solution), c.verdict == ServerVerdict::Right);
  }
  // An answer beyond the state limit is refused before any comparison.
  std::vector<std::pair<int, int>> chain;
  for (size_t i = 0; i <= kMaxAnswerStates; ++i) chain.push_back({static_cast<int>(i), static_cast<int>(i)});
  EXPECT_EQ(Check(hidden_id, Dfa(chain, std::vector<bool>(chain.size(), false))).message, kMessageAnswerTooLarge);
}

// The server's verdict is the workbook's own on random automata: the same
// comparison after the trip through the protocol.
TEST_F(GuardedLessons, ServerVerdictMatchesTheLocalCheck) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    const int n = 1 + static_cast<int>(rng() % 4);
    std::vector<std::pair<int, int>> targets;
    std::vector<bool> finals;
    for (int i = 0; i < n; ++i) {
      targets.push_back({static_cast<int>(rng() % n), static_cast<int>(rng() % n)});
      finals.push_back(rng() % 2 == 0);
    }
    const std::string answer = Dfa(targets, finals);
    TAutomaton student, lesson;
    std::string err;
    ASSERT_TRUE(LoadLessonAutomaton(answer, student, &err)) << err;
    ASSERT_TRUE(LoadLessonAutomaton(EvenSolution(), lesson, &err)) << err;
    SolutionCheck local = CheckSolution(student, lesson);
    ServerCheckAnswer remote = Check(hidden_id, answer);
    ASSERT_EQ(remote.verdict == ServerVerdict::Right, local.verdict == CheckVerdict::Correct) << answer;
    if (local.verdict == CheckVerdict::Wrong) {
      EXPECT_EQ(WitnessHintText(remote.witness, remote.accepted_by_solution), local.hint);
    }
  }
}

TEST_F(GuardedLessons, ProtectedLessonsOpenWithPasswordOrToken) {
  const int id = static_cast<int>(locked_id);
  const std::string right = Dfa({{1, 0}, {0, 1}}, {true, false});
  EXPECT_EQ(Check(locked_id, right).verdict, ServerVerdict::Refused);
  EXPECT_EQ(Check(locked_id, right, "geheim-42").verdict, ServerVerdict::Refused);
  EXPECT_EQ(Check(locked_id, right, "Geheim-42").verdict, ServerVerdict::Right);

  LessonDetail d;
  ASSERT_TRUE(ReadLessonDetail(Rows(DetailAction(id, "Geheim-42")), &d));
  ASSERT_FALSE(d.view_token.empty());
  const std::string with_token = DetailAction(id, "") + "&viewtoken=" + EncodeValue(d.view_token);
  ASSERT_TRUE(ReadLessonDetail(Rows(with_token), &d));
  EXPECT_EQ(Check(locked_id, right, "", d.view_token).verdict, ServerVerdict::Right);
  // A token opens only its own lesson, unchanged, unexpired and unforged.
  std::string forged = d.view_token;
  forged.back() = forged.back() == '0' ? '1' : '0';
  const std::string key(64, 'k');
  for (const std::string& bad :
       {forged, std::string("1.99999999999.00"),
        std::to_string(hidden_id) + d.view_token.substr(d.view_token.find('.')), std::string("x")}) {
    EXPECT_FALSE(ReadLessonDetail(Rows(DetailAction(id, "") + "&viewtoken=" + EncodeValue(bad)), &d)) << bad;
  }
  EXPECT_FALSE(CheckViewToken(key, MakeViewToken(key, 5, "h", 1000), 5, "h", 1000 + kViewTokenSeconds + 1));
  EXPECT_FALSE(CheckViewToken(key, MakeViewToken(key, 5, "h", 1000), 5, "other hash", 1000));
  EXPECT_TRUE(CheckViewToken(key, MakeViewToken(key, 5, "h", 1000), 5, "h", 1000));
  // A new view password ends the old tokens.
  std::string token = [&] {
    LessonDetail fresh;
    ReadLessonDetail(Rows(DetailAction(id, "Geheim-42")), &fresh);
    return fresh.view_token;
  }();
  std::string err;
  LessonRecord changed = *store.GetLesson(locked_id);
  ASSERT_TRUE(store.UpdateLesson(bert, changed, std::string("Anders-43"), &err)) << err;
  EXPECT_FALSE(store.ViewTokenAllowed(locked_id, token));
  // The password is read from the body only, never from the address.
  CgiResponse in_query = HandleDbiRequest(store, {"POST", "viewpass=Anders-43", "application/x-www-form-urlencoded", "",
                                                  RequestBody("GETITEMEX&ID=" + std::to_string(id), 0.1)});
  EXPECT_FALSE(ReadLessonDetail(ParseAnswer(in_query.body), &d));
}

// Wrong guesses are counted in the database, so a second server process
// (a second store on the same file) refuses the guesser as well; another
// address is not held up by the first one's lock.
TEST_F(GuardedLessons, GuessingIsBackedOffAcrossProcesses) {
  LessonStore other;
  std::string err;
  ASSERT_TRUE(other.Open(DbPath(), &err)) << err;
  const std::string guess = DetailAction(static_cast<int>(locked_id), "wrong-guess");
  int refused_at = 0;
  for (int i = 1; i <= 50 && refused_at == 0; ++i) {
    CgiRequest r{"POST", "", "application/x-www-form-urlencoded", "", RequestBody(guess, 0.5)};
    r.remote_addr = "10.0.0.66";
    CgiResponse answer = HandleDbiRequest(i % 2 ? store : other, r);
    if (answer.status == 429) refused_at = i;
  }
  EXPECT_GT(refused_at, 5);
  EXPECT_LE(refused_at, 21);
  // Locked: even the right password is not looked at, and the answer says why.
  CgiResponse locked = From("10.0.0.66", DetailAction(static_cast<int>(locked_id), "Geheim-42"));
  EXPECT_EQ(locked.status, 429);
  EXPECT_NE(locked.body.find("Too many wrong passwords"), std::string::npos);
  LessonDetail d;
  EXPECT_TRUE(
      ReadLessonDetail(ParseAnswer(From("10.0.0.7", DetailAction(static_cast<int>(locked_id), "Geheim-42")).body), &d));
  // Open lessons need no password and are never held up.
  EXPECT_EQ(From("10.0.0.66", DetailAction(static_cast<int>(hidden_id), "")).status, 200);

  // Logins: the same per address and per account.
  int login_refused_at = 0;
  for (int i = 1; i <= 20 && login_refused_at == 0; ++i) {
    CgiRequest r{"POST", "lang=en&site=add", "application/x-www-form-urlencoded", "ludrix_login=t",
                 "do=login&login_token=t&name=Anna&password=guess-" + std::to_string(i)};
    r.remote_addr = "10.0.0.66";
    if (HandleSiteRequest(i % 2 ? store : other, r).status == 429) login_refused_at = i;
  }
  EXPECT_GT(login_refused_at, 5);
  EXPECT_LE(login_refused_at, 11);
}

// An unknown name costs the same hash as a known one with a wrong password
// (measured at the real login cost).
TEST_F(GuardedLessons, UnknownNamesCostWhatKnownOnesCost) {
  LessonStore slow;
  std::string err;
  ASSERT_TRUE(slow.Open((Dir() / "slow.db").string(), &err)) << err;
  ASSERT_GT(slow.AddTeacher("Carla", "carla-secret-3", &err), 0) << err;
  slow.CheckTeacher("warm-up", "x");
  auto time = [&](const std::string& name) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(slow.CheckTeacher(name, "wrong-password"), 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const double known = time("Carla");
  const double unknown = time("Nobody");
  // (generous: both are one hash at the login cost, far above the rest)
  EXPECT_GT(unknown, known * 0.5) << known << " " << unknown;
}

TEST_F(GuardedLessons, DatabaseFilesArePrivate) {
  // (the fixture's store made the file; a write brought the log along)
  for (const char* suffix : {"", "-wal", "-shm"}) {
    struct stat st;
    ASSERT_EQ(stat((DbPath() + suffix).c_str(), &st), 0) << suffix;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << suffix;
  }
  // A file left readable by an older server is closed on the next open.
  const std::string old = (Dir() / "old.db").string();
  { std::ofstream(old) << ""; }
  chmod(old.c_str(), 0644);
  LessonStore again;
  std::string err;
  ASSERT_TRUE(again.Open(old, &err)) << err;
  struct stat st;
  ASSERT_EQ(stat(old.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(GuardedLessons, TextTheProtocolCannotCarryIsRefusedWithItsReason) {
  struct Case {
    LessonForm form;
    std::string message;
  } cases[] = {
      {{0, "Bad \xC3(", "A", "", "", "", "", "", true, false}, "Title is not UTF-8 text"},
      {{0, "T", "A", std::string("nul\0byte", 8), "", "", "", "", true, false}, "Task description (HTML) is not UTF-8"},
      {{0, "T", "A", "\xED\xA0\x80", "", "", "", "", true, false}, "Task description (HTML) is not UTF-8"},
      {{0, "T", "A", "\xC0\xAF", "", "", "", "", true, false}, "Task description (HTML) is not UTF-8"},
      {{0, "Smile \xF0\x9F\x98\x80", "A", "", "", "", "", "", true, false}, "The title holds a character"},
      {{0, "T", "A \xF0\x9F\x98\x80", "", "", "", "", "", true, false}, "The category holds a character"},
      {{0, "T", "A", "", "", "", "", "short", true, false}, "The view password needs at least 6"},
  };
  for (auto& c : cases) {
    c.form.solution = EvenSolution();
    std::string err;
    EXPECT_EQ(SubmitLessonForm(store, "Anna", "anna-secret-1", c.form, &err), 0);
    EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
  }
  // Emoji are welcome where the protocol carries them (the description).
  LessonForm fine{0, "T", "A", "<p>\xF0\x9F\x98\x80 \xC3\xA4</p>", EvenSolution(), "", "", "", true, false};
  std::string err;
  EXPECT_GT(SubmitLessonForm(store, "Anna", "anna-secret-1", fine, &err), 0) << err;
  EXPECT_EQ(store.ListLessons().size(), 4u);
}

TEST_F(GuardedLessons, TeachersDeleteOnlyTheirOwnLessonsWithTheFormToken) {
  std::string csrf_anna, csrf_bert;
  const std::string anna_cookie = std::string(kSessionCookie) + "=" + store.CreateSession(anna, &csrf_anna);
  const std::string bert_cookie = std::string(kSessionCookie) + "=" + store.CreateSession(bert, &csrf_bert);
  auto del = [&](const std::string& cookie, const std::string& csrf, int64_t id) {
    // the content type in another letter case is a form all the same
    return HandleSiteRequest(store, {"POST", "lang=en&site=edit", "Application/X-WWW-Form-Urlencoded; charset=UTF-8",
                                     cookie, "do=delete&csrf=" + csrf + "&id=" + std::to_string(id)});
  };
  EXPECT_EQ(del(bert_cookie, csrf_bert, hidden_id).status, 404);
  EXPECT_EQ(del(anna_cookie, csrf_bert, hidden_id).status, 403);
  EXPECT_EQ(del("", csrf_anna, hidden_id).status, 403);
  EXPECT_TRUE(store.GetLesson(hidden_id));
  CgiResponse list = HandleSiteRequest(store, {"GET", "lang=en&site=edit", "", anna_cookie, ""});
  EXPECT_NE(list.body.find("name=\"do\" value=\"delete\""), std::string::npos);
  EXPECT_EQ(del(anna_cookie, csrf_anna, hidden_id).status, 303);
  EXPECT_FALSE(store.GetLesson(hidden_id));
  EXPECT_TRUE(store.GetLesson(locked_id));
}

}  // namespace
}  // namespace ludrix
