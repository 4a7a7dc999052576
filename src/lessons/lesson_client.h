// LessonClient: the request side of the workbook.  Every action goes the
// same way: the form body (user name, a random number, the action), a POST
// to the server address + "/cgi-bin/dbi.cgi", then the answer parsed into
// rows.  Only one request runs at a time; a second one is refused while
// the first is running, which is what the "Loading Data..." guard of the
// window relies on.
//
// A request that runs past the time limit or reaches no server counts as an
// empty answer and says "Connection timeout." through the prompter.  The
// client holds no lesson state of its own; the callers keep the list and
// the selected lesson.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "common/prompter.h"
#include "lessons/lesson_protocol.h"
#include "lessons/lesson_transport.h"

namespace ludrix {

inline constexpr const char* kMessageConnectionTimeout = "Connection timeout.";

struct LessonAnswer {
  // False for a timeout, no connection or an HTTP status other than 200;
  // rows are empty then and failure says why (for logs).
  bool ok = false;
  AMySQLQuery rows;
  std::string failure;
  // A refusal the server explains for the user (too many wrong passwords);
  // empty otherwise.
  std::string server_message;
};

using LessonAnswerDone = std::function<void(const LessonAnswer&)>;

class LessonClient {
 public:
  // The prompter may be null (nothing is said then).
  LessonClient(LessonTransport& transport, Prompter* prompter);

  // The server's base address, e.g. "http://127.0.0.1:8080"; a trailing
  // "/" is dropped.  Default: kDefaultLessonServer.
  void SetServer(const std::string& base_url);
  const std::string& Server() const { return server_; }
  // The address requests are posted to.
  std::string ScriptUrl() const;
  // The teacher pages: language "GERMAN" gives lang=de, anything else en;
  // mode is "add" or "edit".
  std::string SiteUrl(const std::string& ui_language, const std::string& mode) const;

  // True from a request until its answer has been handed to its callback.
  bool Busy() const { return busy_; }

  // Each returns false without sending anything while another request is
  // running; otherwise done is called exactly once (possibly before the
  // call returns).
  bool Request(const std::string& action, LessonAnswerDone done);
  bool RequestList(LessonAnswerDone done) { return Request(ListAction(), std::move(done)); }
  bool RequestSearch(const std::string& text, LessonAnswerDone done) {
    return Request(SearchAction(text), std::move(done));
  }
  bool RequestDetail(int id, const std::string& view_password, LessonAnswerDone done) {
    return Request(DetailAction(id, view_password), std::move(done));
  }

  // Tests fix the random part of the body.
  void SetRandomSource(std::function<double()> source) { random_ = std::move(source); }

 private:
  LessonTransport& transport_;
  Prompter* prompter_;
  std::string server_ = kDefaultLessonServer;
  bool busy_ = false;
  std::mt19937_64 engine_;
  std::function<double()> random_;
};

}  // namespace ludrix
