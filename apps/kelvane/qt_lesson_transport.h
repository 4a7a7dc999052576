// The lesson server's transport in the window: Qt Network, asynchronous.
// A request is sent and the call returns at once; the answer (or the
// failure) arrives later through the callback on the window's thread, so
// the window repaints and takes clicks while a request runs.  Every request
// has a hard limit (10 seconds): a server that answers later, or never,
// ends as a timeout and its late answer is dropped.
#pragma once

#include <QObject>
#include <string>

#include "lessons/lesson_transport.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace kelvane {

class QtLessonTransport : public QObject, public ludrix::LessonTransport {
  Q_OBJECT

 public:
  using Done = ludrix::TransportDone;

  explicit QtLessonTransport(QObject* parent = nullptr);
  ~QtLessonTransport() override;

  // POSTs the form body to the address ("Content-Type:
  // application/x-www-form-urlencoded") and calls done once.  The answer is
  // cut at max_answer_bytes: a lesson is small, and a server that sends
  // without end must not fill the memory.
  void Post(const std::string& address, const std::string& body, Done done) override;
  // GETs the address (a picture of a task description) as binary data.
  void Get(const std::string& address, Done done) override;

  int limit_milliseconds = ludrix::kLessonRequestTimeoutMs;
  long long max_answer_bytes = 16 * 1024 * 1024;

 private:
  void Watch(QNetworkReply* reply, Done done);
  QNetworkAccessManager* network_ = nullptr;
};

}  // namespace kelvane
