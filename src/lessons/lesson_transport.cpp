// The in-memory transport: requests go to a function, answers come back
// at once or, deferred, when the test delivers them.
#include "lessons/lesson_transport.h"

namespace ludrix {

TransportResult OkResult(std::string body) {
  TransportResult r;
  r.status = TransportStatus::Ok;
  r.http_status = 200;
  r.body = std::move(body);
  return r;
}

void InMemoryTransport::Post(const std::string& url, const std::string& body, TransportDone done) {
  Handle({"POST", url, body}, std::move(done));
}

void InMemoryTransport::Get(const std::string& url, TransportDone done) { Handle({"GET", url, ""}, std::move(done)); }

void InMemoryTransport::Handle(RecordedRequest request, TransportDone done) {
  requests.push_back(request);
  TransportResult result = handler_(request);
  if (deferred_) {
    queue_.emplace_back(std::move(result), std::move(done));
  } else {
    done(result);
  }
}

int InMemoryTransport::Deliver() {
  int n = 0;
  while (!queue_.empty()) {
    auto [result, done] = std::move(queue_.front());
    queue_.pop_front();
    done(result);
    ++n;
  }
  return n;
}

}  // namespace ludrix
