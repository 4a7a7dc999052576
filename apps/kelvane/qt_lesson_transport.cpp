// Each request gets its own single-shot timer beside the reply.  Whichever
// comes first wins: the reply's end delivers the answer, the timer aborts
// the reply and reports the timeout.  A shared "done" flag makes sure the
// callback runs exactly once, also when aborting the reply makes it finish.
// Replies are deleted later by Qt, never inside their own signal.
#include "qt_lesson_transport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace kelvane {

QtLessonTransport::QtLessonTransport(QObject* parent) : QObject(parent) {
  network_ = new QNetworkAccessManager(this);
  // the lesson server is a plain CGI endpoint; an HTTP/2 upgrade or a
  // redirect to elsewhere has nothing to offer
  network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QtLessonTransport::~QtLessonTransport() {
  // requests still running end silently: their callbacks belong to a
  // window that is going away
  for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>()) {
    reply->disconnect();
    reply->abort();
  }
}

void QtLessonTransport::Post(const std::string& address, const std::string& body, Done done) {
  QNetworkRequest request(QUrl(QString::fromStdString(address)));
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  Watch(network_->post(request, QByteArray::fromStdString(body)), std::move(done));
}

void QtLessonTransport::Get(const std::string& address, Done done) {
  QNetworkRequest request(QUrl(QString::fromStdString(address)));
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  Watch(network_->get(request), std::move(done));
}

void QtLessonTransport::Watch(QNetworkReply* reply, Done done) {
  auto finished = std::make_shared<bool>(false);
  auto callback = std::make_shared<Done>(std::move(done));
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  // a coarse timer may fire up to 5 % early; the limit is a promise
  timer->setTimerType(Qt::PreciseTimer);
  const long long limit = max_answer_bytes;

  auto finish = [finished, callback](ludrix::TransportStatus status, int http_status, std::string body,
                                     std::string error) {
    if (*finished) return;
    *finished = true;
    ludrix::TransportResult result;
    result.status = status;
    result.http_status = http_status;
    result.body = std::move(body);
    result.error = std::move(error);
    if (*callback) (*callback)(result);
  };
  connect(timer, &QTimer::timeout, reply, [reply, finish] {
    finish(ludrix::TransportStatus::Timeout, 0, {}, "no answer within the time limit");
    reply->abort();
  });
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit, finish](qint64 received, qint64) {
    if (received > limit) {
      finish(ludrix::TransportStatus::Failed, 0, {}, "answer too large");
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, reply, [reply, finish] {
    const int http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError) {
      finish(ludrix::TransportStatus::Ok, http, reply->readAll().toStdString(), {});
    } else {
      finish(ludrix::TransportStatus::Failed, http, {}, reply->errorString().toStdString());
    }
    reply->deleteLater();
  });
  timer->start(limit_milliseconds);
}

}  // namespace kelvane
