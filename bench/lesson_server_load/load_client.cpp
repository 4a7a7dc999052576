// Load test of a running lesson server: N clients at once, each in a loop
// for a given time listing the lessons (GETTABLE) and fetching one of them
// (GETITEMEX), as the workbook does, over HTTP/1.0 with one connection per
// request.  Every answer is checked for completeness: status 200, a body
// as long as its Content-Length, the expected number of list rows of six
// fields each, and a detail row of twelve fields with an author.  Prints
// requests per second, latency percentiles and the counts of failed and
// incomplete answers; the exit code is 1 when any request failed or was
// incomplete.
// With PROTECTED_ID and PASSWORD every fetch goes to that protected lesson,
// as a class opening it: the first with the password, the next ones with
// the view token the server handed out.
//   lesson_load_client PORT CLIENTS SECONDS LESSONS [PROTECTED_ID PASSWORD]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "lessons/lesson_detail.h"
#include "lessons/lesson_protocol.h"
#include "lessons/lesson_tree.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Totals {
  std::atomic<long> requests{0}, failed{0}, incomplete{0};
  std::mutex mutex;
  std::vector<double> latencies_ms;
  std::string first_problem;
};

// One request; false when no complete HTTP answer came.
bool Exchange(int port, const std::string& body, int* status, std::string* answer) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  timeval timeout{30, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return false;
  }
  std::string request =
      "POST /cgi-bin/dbi.cgi HTTP/1.0\r\nHost: 127.0.0.1\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
      std::to_string(body.size()) + "\r\n\r\n" + body;
  size_t sent = 0;
  while (sent < request.size()) {
    ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      close(fd);
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  std::string raw;
  char buffer[16384];
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) raw.append(buffer, static_cast<size_t>(n));
  close(fd);
  size_t head_end = raw.find("\r\n\r\n");
  if (raw.rfind("HTTP/1.", 0) != 0 || head_end == std::string::npos) return false;
  *status = std::atoi(raw.c_str() + 9);
  *answer = raw.substr(head_end + 4);
  size_t length_at = raw.find("Content-Length: ");
  if (length_at == std::string::npos || length_at > head_end) return false;
  return std::strtoul(raw.c_str() + length_at + 16, nullptr, 10) == answer->size();
}

struct Protected {
  int id = 0;
  std::string password;
};

void Client(int port, int lessons, const Protected& guarded, Clock::time_point end, unsigned seed, Totals& totals) {
  std::mt19937 rng(seed);
  std::vector<double> mine;
  std::vector<int> ids;
  std::string token;
  auto note = [&](const std::string& problem) {
    std::lock_guard<std::mutex> lock(totals.mutex);
    if (totals.first_problem.empty()) totals.first_problem = problem;
  };
  for (int round = 0; Clock::now() < end; ++round) {
    bool list = round % 2 == 0 || ids.empty();
    std::string action = list ? ludrix::ListAction() : ludrix::DetailAction(ids[rng() % ids.size()], "");
    if (!list && guarded.id > 0) {
      action = ludrix::DetailAction(guarded.id, token.empty() ? guarded.password : "");
      if (!token.empty()) action += "&viewtoken=" + ludrix::EncodeValue(token);
    }
    auto start = Clock::now();
    int status = 0;
    std::string answer;
    bool ok = Exchange(port, ludrix::RequestBody(action, std::uniform_real_distribution<double>(0, 1)(rng)), &status,
                       &answer);
    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    totals.requests++;
    if (!ok || status != 200) {
      totals.failed++;
      note(ok ? "status " + std::to_string(status) : "no complete HTTP answer");
      continue;
    }
    ludrix::AMySQLQuery rows = ludrix::ParseAnswer(answer);
    bool complete = true;
    if (list) {
      complete = static_cast<int>(rows.size()) == lessons;
      ids.clear();
      for (const auto& row : rows) {
        complete = complete && row.size() == 6;
        if (int id = ludrix::LessonIdOf(row); id >= 0 && row.size() == 6 && row[5].empty()) ids.push_back(id);
      }
    } else {
      complete = rows.size() == 1 && rows[0].size() == 12 && !rows[0][0].empty();
      if (complete && guarded.id > 0 && token.empty()) token = rows[0][ludrix::kDetailViewTokenColumn];
    }
    if (!complete) {
      totals.incomplete++;
      note((list ? "list: " : "detail: ") + answer.substr(0, 200));
    }
  }
  std::lock_guard<std::mutex> lock(totals.mutex);
  totals.latencies_ms.insert(totals.latencies_ms.end(), mine.begin(), mine.end());
}

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  size_t k = static_cast<size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 7) {
    std::fprintf(stderr, "usage: lesson_load_client PORT CLIENTS SECONDS LESSONS [PROTECTED_ID PASSWORD]\n");
    return 2;
  }
  int port = std::atoi(argv[1]), clients = std::atoi(argv[2]), lessons = std::atoi(argv[4]);
  double seconds = std::atof(argv[3]);
  if (port <= 0 || clients <= 0 || seconds <= 0 || lessons <= 0) {
    std::fprintf(stderr, "lesson_load_client: PORT, CLIENTS, SECONDS and LESSONS must be positive\n");
    return 2;
  }
  Protected guarded;
  if (argc == 7) guarded = {std::atoi(argv[5]), argv[6]};
  Totals totals;
  auto start = Clock::now();
  auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (int i = 0; i < clients; ++i)
    threads.emplace_back(Client, port, lessons, std::cref(guarded), end, 1000u + i, std::ref(totals));
  for (auto& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double>& lat = totals.latencies_ms;
  std::printf("clients %d, %.1f s: %ld requests, %.1f requests/s\n", clients, elapsed, totals.requests.load(),
              static_cast<double>(totals.requests.load()) / elapsed);
  double p50 = Percentile(lat, 50), p99 = Percentile(lat, 99),
         max = lat.empty() ? 0 : *std::max_element(lat.begin(), lat.end());
  std::printf("latency ms: p50 %.1f, p99 %.1f, max %.1f\n", p50, p99, max);
  std::printf("failed %ld, incomplete %ld\n", totals.failed.load(), totals.incomplete.load());
  if (!totals.first_problem.empty()) std::printf("first problem: %s\n", totals.first_problem.c_str());
  return totals.failed == 0 && totals.incomplete == 0 && totals.requests > 0 ? 0 : 1;
}
