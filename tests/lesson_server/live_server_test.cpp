// The real lesson server under attack: lighttpd with our two programs,
// started by scripts/lesson-server.sh on a free loopback port with a fresh
// database, spoken to over raw HTTP the way a hostile student would.  The
// solution of a lesson that keeps it never comes out while the server
// judges answers; wrong view passwords are backed off; a flood of idle
// sockets from one address leaves others answered at once; a class on one
// protected lesson is served fast through view tokens; the database files
// are private; the teacher pages refuse text that is not UTF-8.
//
// The flood and the class come from other loopback addresses (127.0.0.2
// and up), so the back-off of one does not touch the next.  Load runs are
// bounded here; LUDRIX_LOAD_TESTS=1 runs the class at full size (200).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "lesson_server/password_hash.h"
#include "lessons/lesson_detail.h"
#include "lessons/server_check.h"
#include "server_fixture.h"

namespace ludrix {
namespace {

using Clock = std::chrono::steady_clock;

// Under the sanitizers every request is several times slower: the answers
// are checked there, the times only in the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTimed = false;
#else
constexpr bool kTimed = true;
#endif

// Parsed reply of one exchange: status stays 0 when nothing readable came back, head holds the
// status line and headers without the blank line, and body holds everything after it.
struct Http {
  int status = 0;
  std::string head, body;
};

// Opens a TCP connection to the loopback server on port after binding the socket to the source
// address from with port 0, so the kernel picks the local port; the tests pick source addresses
// because the server backs off per address. Returns -1 if socket, bind or connect fails, closing
// the socket in the last two cases.
int Connect(int port, const char* from) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // A 20-second receive timeout keeps a silent server from hanging the reading loop in Exchange.
  timeval timeout{20, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// One HTTP/1.0 exchange; status 0 when no answer came.
Http Exchange(int port, const std::string& request, const char* from = "127.0.0.1") {
  Http h;
  int fd = Connect(port, from);
  if (fd < 0) return h;
  // send may write only part of the request, so the loop resumes at sent until every byte is out;
  // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the test.
  for (size_t sent = 0; sent < request.size();) {
    ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  std::string raw;
  char buffer[16384];
  // Each request is HTTP/1.0 without keep-alive, so the server closes after its reply and reading
  // until recv returns 0 (or fails on the timeout) collects the whole response.
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) raw.append(buffer, static_cast<size_t>(n));
  close(fd);
  size_t end = raw.find("\r\n\r\n");
  // Anything that does not begin with an HTTP/1.x status line, or lacks the blank line ending the
  // headers, counts as no answer.
  if (raw.rfind("HTTP/1.", 0) != 0 || end == std::string::npos) return h;
  // "HTTP/1.1 " is nine characters, so for "HTTP/1.1 429 Too Many Requests" atoi starts at offset
  // 9 and yields 429.
  h.status = std::atoi(raw.c_str() + 9);
  h.head = raw.substr(0, end);
  h.body = raw.substr(end + 4);
  return h;
}

// Builds a complete HTTP/1.0 form post; Content-Length is the byte size of body, and the Cookie
// header is left out when cookie is empty.
std::string PostRequest(const std::string& path, const std::string& body, const std::string& cookie = "") {
  return "POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
         (cookie.empty() ? "" : "Cookie: " + cookie + "\r\n") + "Content-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

// Posts a protocol action to the lesson script path, with the body encoded by RequestBody.
std::string Protocol(const std::string& action) { return PostRequest(kLessonScriptPath, RequestBody(action, 0.25)); }

// name=value of a Set-Cookie header.
std::string SetCookie(const Http& h, const std::string& name) {
  size_t at = h.head.find("Set-Cookie: " + name + "=");
  if (at == std::string::npos) return "";
  // 12 is the length of "Set-Cookie: ", so at now points at the name; the result runs to the first
  // ';' or CR, e.g. "ludrix_login=abc" from "Set-Cookie: ludrix_login=abc; Path=/".
  at += 12;
  return h.head.substr(at, h.head.find_first_of(";\r", at) - at);
}

// Value of the first form field whose name attribute is name and whose value attribute follows
// directly, read up to the closing quote; empty when the page has no such field.
std::string Hidden(const std::string& page, const std::string& name) {
  std::string key = "name=\"" + name + "\" value=\"";
  size_t at = page.find(key);
  if (at == std::string::npos) return "";
  at += key.size();
  return page.substr(at, page.find('"', at) - at);
}

// Runs the real server on the fixture's fresh database: SetUp adds three lessons, finds a free
// port, starts the script in a child process and waits until it answers; TearDown stops the server
// before the fixture removes the folder.
class LiveServer : public testing::ServerFixture {
 protected:
  // View password of the guarded lesson and of the class lesson.
  static constexpr const char* kView = "Geheim-42";

  void SetUp() override {
    if (system("command -v lighttpd >/dev/null 2>&1 || test -x /usr/sbin/lighttpd") != 0)
      GTEST_SKIP() << "lighttpd is not installed";
    ServerFixture::SetUp();
    // Both lessons go through Anna's teacher form with the even automaton filled in by Submit;
    // only Guarded carries kView as its view password.
    hidden_id = Submit("Anna", "anna-secret-1", {0, "Hidden", "A", "<p>even a</p>", "", "", "", "", true, false});
    guarded_id = Submit("Anna", "anna-secret-1", {0, "Guarded", "A", "", "", "", "", kView, true, false});
    // the class's lesson carries a view password hashed at the server's real cost
    LessonRecord lesson = *store.GetLesson(hidden_id);
    // The copy of Hidden gets id 0 and its own title before it is added as a separate lesson.
    lesson.id = 0;
    lesson.title = "Class";
    std::string err;
    // A second store on the same database file, opened without the fixture's fast-hash switch,
    // adds the class lesson.
    LessonStore real;
    ASSERT_TRUE(real.Open(DbPath(), &err)) << err;
    class_id = real.AddLesson(lesson, kView, &err);
    ASSERT_GT(class_id, 0) << err;

    // Binding to port 0 makes the kernel choose a free loopback port, which getsockname reveals;
    // the probe is closed so the server script can bind that port.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    close(probe);

    const std::string script = std::string(LUDRIX_SOURCE_DIR) + "/scripts/lesson-server.sh";
    const std::string db = DbPath(), bin = LUDRIX_BIN_DIR, runtime = Dir().string(), port_text = std::to_string(port);
    // The child sets the database path, binary folder and runtime folder for the script and
    // replaces itself with sh running it; _exit(127) after a failed exec leaves the parent's test
    // state and stdio buffers untouched.
    server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
      setenv("LUDRIX_LESSONS_DB", db.c_str(), 1);
      setenv("LUDRIX_BIN_DIR", bin.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      execlp("sh", "sh", script.c_str(), port_text.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Polls the dbi program every 50 ms until it answers 200, failing SetUp after 15 seconds so a
    // server that never starts cannot hang the run.
    const auto until = Clock::now() + std::chrono::seconds(15);
    while (Exchange(port, "GET /cgi-bin/dbi.cgi HTTP/1.0\r\n\r\n").status != 200) {
      ASSERT_LT(Clock::now(), until) << "the lesson server did not answer";
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  void TearDown() override {
    if (server > 0) {
      // the script execs lighttpd, which stops its programs with it
      kill(server, SIGTERM);
      // Reaping the child means the server is gone before the fixture deletes the database folder.
      waitpid(server, nullptr, 0);
    }
    ServerFixture::TearDown();
  }

  // Asks the server to judge answer for lesson id, optionally with a view token; it uses EXPECT
  // rather than ASSERT, so on failure it returns a default answer and the caller's own checks fail
  // as well.
  ServerCheckAnswer Check(int64_t id, const std::string& answer, const std::string& token = "") {
    ServerCheckAnswer a;
    Http h = Exchange(port, Protocol(CheckAction(static_cast<int>(id), "", token, answer)));
    EXPECT_EQ(h.status, 200);
    EXPECT_TRUE(ReadCheckAnswer(ParseAnswer(h.body), &a)) << h.body;
    return a;
  }

  // Port found in SetUp and pid of the forked script; -1 tells TearDown that nothing was started.
  int port = 0;
  pid_t server = -1;
  int64_t hidden_id = 0, guarded_id = 0, class_id = 0;
};

// Text of the even-number-of-a automaton, or with right false its complement: flipping every
// state's Final bit swaps accepted and rejected words, so the wrong answer rejects the empty word,
// which has zero a's.
std::string EvenAnswer(bool right) {
  TAutomaton a;
  std::string err;
  LoadAutomatonText(testing::EvenSolution(), a, &err);
  if (!right) {
    for (auto& s : a.Automaton.States) s->Final = !s->Final;
  }
  return AutomatonFileText(a);
}

TEST_F(LiveServer, SolutionStaysOnTheServerWhichJudgesAnswers) {
  // Neither the lesson detail nor the list may contain a STATE element of the automaton document,
  // which would give the solution away.
  Http detail = Exchange(port, Protocol(DetailAction(static_cast<int>(hidden_id), "")));
  ASSERT_EQ(detail.status, 200);
  LessonDetail d;
  ASSERT_TRUE(ReadLessonDetail(ParseAnswer(detail.body), &d));
  EXPECT_EQ(detail.body.find("<STATE"), std::string::npos);
  EXPECT_EQ(Exchange(port, Protocol(ListAction())).body.find("<STATE"), std::string::npos);

  // The server judges against the solution it keeps: the complement already differs on the empty
  // word, hence witness ε accepted by the solution, and the solution text it reports must still
  // carry no states.
  ServerCheckAnswer right = Check(hidden_id, EvenAnswer(true));
  EXPECT_EQ(right.verdict, ServerVerdict::Right);
  ServerCheckAnswer wrong = Check(hidden_id, EvenAnswer(false));
  EXPECT_EQ(wrong.verdict, ServerVerdict::Wrong);
  EXPECT_EQ(wrong.witness, "ε");
  EXPECT_TRUE(wrong.accepted_by_solution);
  EXPECT_EQ(wrong.solution.find("<STATE"), std::string::npos);
}

TEST_F(LiveServer, WrongViewPasswordsAreBackedOffAndFilesStayPrivate) {
  int refused_at = 0;
  for (int i = 1; i <= 50 && refused_at == 0; ++i) {
    Http h = Exchange(port, Protocol(DetailAction(static_cast<int>(guarded_id), "guess-" + std::to_string(i))),
                      "127.0.0.3");
    if (h.status == 429) refused_at = i;
  }
  EXPECT_GT(refused_at, 0) << "fifty wrong passwords within a minute went through";
  // Once backed off, even the right password from that address is refused, and the answer says
  // when to retry.
  Http locked = Exchange(port, Protocol(DetailAction(static_cast<int>(guarded_id), kView)), "127.0.0.3");
  EXPECT_EQ(locked.status, 429);
  EXPECT_NE(locked.head.find("Retry-After: "), std::string::npos);
  // another address is served
  LessonDetail d;
  EXPECT_TRUE(ReadLessonDetail(
      ParseAnswer(Exchange(port, Protocol(DetailAction(static_cast<int>(guarded_id), kView)), "127.0.0.4").body), &d));
  // the server wrote to the database: file and logs are its user's alone
  for (const char* suffix : {"", "-wal", "-shm"}) {
    struct stat st;
    ASSERT_EQ(stat((DbPath() + suffix).c_str(), &st), 0) << suffix;
    // Masking with 077 keeps the group and other permission bits, which must all be clear.
    EXPECT_EQ(st.st_mode & 077, 0u) << suffix;
  }
}

TEST_F(LiveServer, IdleSocketFloodLeavesOthersAnswered) {
  rlimit limit;
  // 2000 flood sockets plus the test's own descriptors need about 2300; the soft limit is raised
  // to that when the hard limit allows, and restored at the end.
  getrlimit(RLIMIT_NOFILE, &limit);
  const rlim_t want = 2300;
  if (limit.rlim_max < want) GTEST_SKIP() << "needs " << want << " descriptors";
  rlimit raised = limit;
  raised.rlim_cur = std::max(limit.rlim_cur, want);
  setrlimit(RLIMIT_NOFILE, &raised);
  std::vector<int> flood;
  for (int i = 0; i < 2000; ++i) {
    int fd = Connect(port, "127.0.0.2");
    if (fd < 0) break;
    send(fd, "P", 1, MSG_NOSIGNAL);
    flood.push_back(fd);
  }
  EXPECT_EQ(flood.size(), 2000u);
  // Gives the server time to accept the flood before the timed list request from 127.0.0.1.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto start = Clock::now();
  Http h = Exchange(port, Protocol(ListAction()));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_EQ(h.status, 200);
  if (kTimed) EXPECT_LT(seconds, 1.0);
  for (int fd : flood) close(fd);
  setrlimit(RLIMIT_NOFILE, &limit);
}

// A class opens one protected lesson: each student pays the password hash
// once, then fetches with the token.
TEST_F(LiveServer, ClassOnAProtectedLessonIsServedThroughTokens) {
  // Setting LUDRIX_LOAD_TESTS to any value selects 200 students, otherwise 20; each makes 150
  // fetches, for 30000 or 3000 samples.
  const bool full = std::getenv("LUDRIX_LOAD_TESTS") != nullptr;
  const int students = full ? 200 : 20, fetches = 150;
  std::vector<std::vector<double>> times(students);
  std::atomic<int> failed{0};
  std::vector<std::thread> threads;
  for (int s = 0; s < students; ++s) {
    threads.emplace_back([&, s] {
      const std::string from = "127.0." + std::to_string(1 + s / 200) + "." + std::to_string(10 + s % 200);
      std::string token;
      for (int i = 0; i < fetches; ++i) {
        // Until a token arrives, the request carries the view password; after that only the token
        // is sent, so each student pays the password hash once. A failed first fetch leaves token
        // empty, and the next round sends the password again.
        std::string action = DetailAction(static_cast<int>(class_id), token.empty() ? kView : "");
        if (!token.empty()) action += "&viewtoken=" + EncodeValue(token);
        const auto start = Clock::now();
        Http h = Exchange(port, Protocol(action), from.c_str());
        // Each thread writes only its own times[s], so only the failure count needs to be atomic.
        times[s].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        LessonDetail d;
        if (h.status != 200 || !ReadLessonDetail(ParseAnswer(h.body), &d)) {
          failed++;
          continue;
        }
        if (token.empty()) token = d.view_token;
      }
    });
  }
  for (auto& t : threads) t.join();
  std::vector<double> all;
  for (const auto& t : times) all.insert(all.end(), t.begin(), t.end());
  std::sort(all.begin(), all.end());
  // Nearest-rank percentiles over all samples: with 3000 fetches, p50 is element 1500 and p99
  // element 2970 of the sorted times.
  const double p50 = all[all.size() / 2], p99 = all[all.size() * 99 / 100];
  EXPECT_EQ(failed.load(), 0);
  if (kTimed) EXPECT_LT(p99, 500.0) << "p50 " << p50 << " ms";
  std::printf("class of %d: %zu fetches, p50 %.1f ms, p99 %.1f ms\n", students, all.size(), p50, p99);
}

// Logs in through the real pages as a browser would: the login page sets the ludrix_login cookie
// and a hidden login_token, the login post answers 303 with the session cookie, and the form page
// for that session carries the csrf token.
TEST_F(LiveServer, TeacherPagesRefuseTextThatIsNotUtf8) {
  const std::string site = std::string(kLessonSitePath) + "?lang=en&site=add";
  Http login_page = Exchange(port, "GET " + site + " HTTP/1.0\r\n\r\n");
  ASSERT_EQ(login_page.status, 200);
  const std::string login_cookie = SetCookie(login_page, "ludrix_login");
  Http logged_in = Exchange(port, PostRequest(site,
                                              "do=login&login_token=" + Hidden(login_page.body, "login_token") +
                                                  "&name=Anna&password=anna-secret-1",
                                              login_cookie));
  ASSERT_EQ(logged_in.status, 303) << logged_in.body;
  const std::string session = SetCookie(logged_in, kSessionCookie);
  Http form = Exchange(port, "GET " + site + " HTTP/1.0\r\nCookie: " + session + "\r\n\r\n");
  const std::string csrf = Hidden(form.body, "csrf");
  ASSERT_FALSE(csrf.empty());
  // %C3%28 decodes to a byte that opens a two-byte UTF-8 sequence, followed by one that cannot
  // continue it; %00 puts a NUL byte in the title. Both must come back as the form page with the
  // title error.
  for (const std::string& title : {std::string("Bad%C3%28"), std::string("nul%00byte")}) {
    Http saved = Exchange(port, PostRequest(site,
                                            "do=save&id=0&csrf=" + csrf + "&title=" + title +
                                                "&category=A&solution=" + EncodeValue(testing::EvenSolution()),
                                            session));
    EXPECT_EQ(saved.status, 200);
    EXPECT_NE(saved.body.find("Title is not UTF-8 text"), std::string::npos) << saved.body.substr(0, 800);
  }
  // Only the three lessons from SetUp remain, so neither title was stored.
  EXPECT_EQ(store.ListLessons().size(), 3u);
}

}  // namespace
}  // namespace ludrix
