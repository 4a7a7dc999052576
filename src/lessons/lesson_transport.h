// LessonTransport: the seam between the lesson client and the network.
// The client only builds requests and reads answers; a transport carries
// them.  Kelvane implements it with Qt Network (asynchronous, never
// blocking the window); tests use InMemoryTransport, which hands each
// request to a function, for example our server's request handler.
//
// A transport calls done exactly once per request, either from inside
// Post/Get (in memory) or later from the event loop (network).  It enforces
// the request time limit itself and reports running past it as Timeout.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ludrix {

// The time a request may take before "Connection timeout." (100 polls of
// 100 ms after the first).
inline constexpr int kLessonRequestTimeoutMs = 10000;

enum class TransportStatus { Ok, Timeout, Failed };

struct TransportResult {
  TransportStatus status = TransportStatus::Failed;
  int http_status = 0;  // 0 when no HTTP answer came
  std::string body;     // the whole answer, bytes as received
  std::string error;    // a description for logs when not Ok
};

using TransportDone = std::function<void(const TransportResult&)>;

class LessonTransport {
 public:
  virtual ~LessonTransport() = default;
  // POST body to url (HTTP/1.0, "Content-Type:
  // application/x-www-form-urlencoded").
  virtual void Post(const std::string& url, const std::string& body, TransportDone done) = 0;
  // GET url, the answer as binary data (pictures in task descriptions).
  virtual void Get(const std::string& url, TransportDone done) = 0;
};

// One request as the in-memory transport saw it.
struct RecordedRequest {
  std::string method;  // "POST" or "GET"
  std::string url;
  std::string body;
};

// Answers every request at once with what handler returns.  With deferred
// set, answers wait in a queue until Deliver is called, so a test can look
// at the client while a request is running.
class InMemoryTransport : public LessonTransport {
 public:
  using Handler = std::function<TransportResult(const RecordedRequest&)>;
  explicit InMemoryTransport(Handler handler) : handler_(std::move(handler)) {}

  void Post(const std::string& url, const std::string& body, TransportDone done) override;
  void Get(const std::string& url, TransportDone done) override;

  void SetDeferred(bool deferred) { deferred_ = deferred; }
  // Delivers the queued answers in order; returns how many.
  int Deliver();
  size_t Pending() const { return queue_.size(); }

  std::vector<RecordedRequest> requests;

 private:
  void Handle(RecordedRequest request, TransportDone done);

  Handler handler_;
  bool deferred_ = false;
  std::deque<std::pair<TransportResult, TransportDone>> queue_;
};

// A result carrying an answer text with HTTP status 200.
TransportResult OkResult(std::string body);

}  // namespace ludrix
