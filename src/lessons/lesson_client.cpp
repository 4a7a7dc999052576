// The request client (see lesson_client.h).  The busy flag is cleared
// before the callback runs, so a callback may start the next request (the
// list after a search, the detail after a password).
#include "lessons/lesson_client.h"

#include <algorithm>

namespace ludrix {

LessonClient::LessonClient(LessonTransport& transport, Prompter* prompter)
    : transport_(transport), prompter_(prompter), engine_(std::random_device{}()) {}

void LessonClient::SetServer(const std::string& base_url) {
  server_ = base_url;
  while (!server_.empty() && server_.back() == '/') server_.pop_back();
}

std::string LessonClient::ScriptUrl() const { return server_ + kLessonScriptPath; }

std::string LessonClient::SiteUrl(const std::string& ui_language, const std::string& mode) const {
  return server_ + kLessonSitePath + "?lang=" + (ui_language == "GERMAN" ? "de" : "en") + "&site=" + mode;
}

bool LessonClient::Request(const std::string& action, LessonAnswerDone done) {
  if (busy_) return false;
  busy_ = true;
  double rand = random_ ? random_() : std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
  transport_.Post(ScriptUrl(), RequestBody(action, rand), [this, done = std::move(done)](const TransportResult& r) {
    LessonAnswer answer;
    if (r.status == TransportStatus::Ok && r.http_status == 200) {
      answer.ok = true;
      answer.rows = ParseAnswer(r.body);
    } else if (r.status == TransportStatus::Ok) {
      answer.failure = "HTTP status " + std::to_string(r.http_status);
      // the server's own explanation of a refusal ("Too many wrong
      // passwords. Please wait ..."), its first line and no more
      if (r.http_status == 429) answer.server_message = r.body.substr(0, std::min<size_t>(r.body.find('\n'), 300));
    } else {
      answer.failure = r.error.empty() ? std::string(kMessageConnectionTimeout) : r.error;
    }
    busy_ = false;
    if (r.status != TransportStatus::Ok && prompter_) prompter_->Message(kMessageConnectionTimeout);
    done(answer);
  });
  return true;
}

}  // namespace ludrix
