// Pictures are asked for by the text document while it lays out; the first
// ask starts the fetch and answers "nothing yet".  When the picture
// arrives it goes into the cache and the document is set again, which asks
// once more and now gets it.  A picture that failed is not fetched again
// for the same document, so a dead link cannot start a request loop.
#include "lesson_description_view.h"

#include <QPointer>

#include "lessons/lesson_transport.h"

namespace kelvane {

LessonDescriptionView::LessonDescriptionView(QWidget* parent) : QTextBrowser(parent) { setOpenLinks(false); }

void LessonDescriptionView::ShowDocument(const QString& html) {
  ++generation_;
  failed_.clear();
  html_ = html;
  setHtml(html);
}

bool LessonDescriptionView::FromServer(const QUrl& url) const {
  // Only the lesson server's own pictures: an address elsewhere in a
  // description would tell a third party who reads which lesson when, and
  // would let a lesson make the student's machine send requests into its
  // own network.
  if (!base_.isValid() || (url.scheme() != "http" && url.scheme() != "https")) return false;
  return url.scheme() == base_.scheme() && url.host().compare(base_.host(), Qt::CaseInsensitive) == 0 &&
         url.port(url.scheme() == "https" ? 443 : 80) == base_.port(base_.scheme() == "https" ? 443 : 80) &&
         url.userInfo().isEmpty();
}

QVariant LessonDescriptionView::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource) return {};
  const QUrl url = name.isRelative() && base_.isValid() ? base_.resolved(name) : name;
  if (!FromServer(url)) return {};
  const QString key = url.toString();
  auto cached = pictures_.find(key);
  if (cached != pictures_.end()) return cached->second;
  if (!transport_ || pending_.count(key) || failed_.count(key)) return {};
  pending_.insert(key);
  QPointer<LessonDescriptionView> self(this);
  const int generation = generation_;
  transport_->Get(key.toStdString(), [self, key, generation](const ludrix::TransportResult& r) {
    if (!self) return;
    self->pending_.erase(key);
    QImage image;
    if (r.status == ludrix::TransportStatus::Ok && r.http_status == 200)
      image = QImage::fromData(QByteArray::fromStdString(r.body));
    if (image.isNull()) {
      self->failed_.insert(key);
      return;
    }
    self->pictures_[key] = image;
    if (generation == self->generation_) self->setHtml(self->html_);
  });
  return {};
}

}  // namespace kelvane
