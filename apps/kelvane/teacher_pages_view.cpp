// The embedded teacher pages (see teacher_pages_view.h).  The WebEngine
// part is built only when Qt WebEngine was found; without it Create()
// gives no view and the window keeps to the desktop browser.
#include "teacher_pages_view.h"

#include <unistd.h>

#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "lessons/lesson_protocol.h"

#ifdef LUDRIX_WITH_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#endif

namespace kelvane {

bool TeacherPagesUsable() {
#ifdef LUDRIX_WITH_WEBENGINE
  // The lambda runs once, on the first call, and its result is kept for the life of the process.
  // Later changes to LUDRIX_NO_WEBENGINE or to the helper's path are not seen, and the sandbox
  // variable is also set at most once.
  static const bool usable = [] {
    if (qEnvironmentVariableIntValue("LUDRIX_NO_WEBENGINE") != 0) return false;
    // A set QTWEBENGINEPROCESS_PATH wins even when it names a file that is missing, so Qt's own
    // helper in its library executables directory is then not tried.
    const QString helper = qEnvironmentVariableIsSet("QTWEBENGINEPROCESS_PATH")
                               ? qEnvironmentVariable("QTWEBENGINEPROCESS_PATH")
                               : QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/QtWebEngineProcess";
    if (!QFileInfo(helper).isExecutable()) return false;
    // This runs before Create builds any WebEngine object, so the variable is in place when
    // Chromium starts. A value the user already set, whatever it is, is left alone.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
      qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
  }();
  return usable;
#else
  return false;
#endif
}

TeacherPagesView::TeacherPagesView(QWidget* parent) : QWidget(parent) {
  send_ = new QPushButton("Send form");
  send_->setObjectName("SendForm");
  send_->setEnabled(false);
  connect(send_, &QPushButton::clicked, this, [this] { SendForm(); });
}

// Every finished load counts, failed ones included. The address is matched as a substring, so a
// query or a longer path that contains the script path also ends the work.
void TeacherPagesView::NavigationDone(const QString& address, bool ok) {
  ++navigations_;
  if (address.contains(ludrix::kLessonScriptPath)) {
    send_->setEnabled(false);
    if (on_taken) on_taken();
    return;
  }
  // A failed load leaves "Send form" disabled until the next successful one.
  send_->setEnabled(ok);
}

#ifdef LUDRIX_WITH_WEBENGINE
namespace {

class WebTeacherPages : public TeacherPagesView {
 public:
  explicit WebTeacherPages(QWidget* parent) : TeacherPagesView(parent) {
    // a profile of its own, kept in memory: the session cookie of a
    // teacher lives as long as the program and is written nowhere
    profile_ = new QWebEngineProfile(this);
    page_ = new QWebEnginePage(profile_, this);
    view_ = new QWebEngineView(this);
    view_->setPage(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addWidget(send_, 0, Qt::AlignRight);
    // "Send form" stays off from the start of any load until loadFinished decides, so a
    // half-loaded page is never submitted.
    connect(page_, &QWebEnginePage::loadStarted, this, [this] { send_->setEnabled(false); });
    connect(page_, &QWebEnginePage::loadFinished, this,
            [this](bool ok) { NavigationDone(page_->url().toString(), ok); });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
              // Only an abnormal end of the render process reports failure; a normal termination
              // is ignored.
              if (status != QWebEnginePage::NormalTerminationStatus && on_failed) on_failed();
            });
  }
  ~WebTeacherPages() override {
    // the page goes before its profile
    delete view_;
    delete page_;
  }
  void Load(const QString& address) override {
    // The button is disabled before the load starts, not only when loadStarted arrives.
    send_->setEnabled(false);
    page_->load(QUrl(address));
  }
  void SendForm() override { page_->runJavaScript("try { submitForm(); } catch (e) {}"); }
  QString CurrentAddress() const override { return page_->url().toString(); }
  void RunScript(const QString& script) override { page_->runJavaScript(script); }

 private:
  QWebEngineProfile* profile_ = nullptr;
  QWebEnginePage* page_ = nullptr;
  QWebEngineView* view_ = nullptr;
};

}  // namespace

TeacherPagesView* TeacherPagesView::Create(QWidget* parent) {
  // Returns null when the helper is missing or the fallback is forced. Otherwise the view is owned
  // through its Qt parent.
  return TeacherPagesUsable() ? new WebTeacherPages(parent) : nullptr;
}
#else
TeacherPagesView* TeacherPagesView::Create(QWidget*) { return nullptr; }
#endif

}  // namespace kelvane
