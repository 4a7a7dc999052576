// The view of a task description: an HTML browser whose pictures come from
// the lesson server.  A picture the document names is fetched with a GET
// through the workbook's transport (same time limit as every request) and
// shown when it arrives; until then the document shows without it.  Only
// addresses on the lesson server itself (scheme, host and port of its
// address) are fetched: a description must not make the program read local
// files, nor reach any other machine.
#pragma once

#include <QImage>
#include <QTextBrowser>
#include <QUrl>
#include <map>
#include <set>

namespace ludrix {
class LessonTransport;
}

namespace kelvane {

class LessonDescriptionView : public QTextBrowser {
  Q_OBJECT

 public:
  explicit LessonDescriptionView(QWidget* parent = nullptr);

  // The transport must outlive the view's requests (the workbook owns both).
  void SetTransport(ludrix::LessonTransport* transport) { transport_ = transport; }
  // Relative picture addresses are resolved against the server's address.
  void SetServer(const QUrl& base) { base_ = base; }
  // Shows the document; pictures already fetched show at once.
  void ShowDocument(const QString& html);

  QVariant loadResource(int type, const QUrl& name) override;
  // True for an http(s) address on the lesson server.
  bool FromServer(const QUrl& url) const;
  int PendingPictures() const { return static_cast<int>(pending_.size()); }
  bool HasPicture(const QUrl& url) const { return pictures_.count(url.toString()) != 0; }

 private:
  QUrl base_;
  QString html_;
  ludrix::LessonTransport* transport_ = nullptr;
  std::map<QString, QImage> pictures_;
  std::set<QString> pending_;
  std::set<QString> failed_;
  // a document generation: answers for a document no longer shown only
  // fill the cache
  int generation_ = 0;
};

}  // namespace kelvane
