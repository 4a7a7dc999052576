// The embedded browser of the Create new Lesson window: the lesson server's
// teacher pages shown inside Kelvane, with "Send form" (which runs the
// page's own submitForm()) and the end of the window's work when a
// navigation completes at "/cgi-bin/dbi.cgi" (the server has taken the
// form and answers with its redirect there).  Any other completed
// navigation enables "Send form".
//
// Qt WebEngine (Chromium) cannot start everywhere: without its helper
// program, or when the render process dies.  The window asks
// TeacherPagesUsable() before it makes a view and falls back to the
// desktop browser then; LUDRIX_NO_WEBENGINE=1 forces that fallback.
// Chromium refuses to run its sandbox as root, so a root user gets the
// sandbox switched off (QTWEBENGINE_DISABLE_SANDBOX) unless the
// environment says otherwise.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;

namespace kelvane {

// Whether the embedded browser can start here; prepares the environment
// it needs (see above).  Cheap after the first call.
bool TeacherPagesUsable();

// The embedded pages; null when Kelvane was built without Qt WebEngine.
class TeacherPagesView : public QWidget {
  Q_OBJECT

 public:
  static TeacherPagesView* Create(QWidget* parent);

  virtual void Load(const QString& address) = 0;
  // Runs submitForm() in the shown page; script errors are ignored.
  virtual void SendForm() = 0;
  virtual QString CurrentAddress() const = 0;
  // Runs a script in the shown page (tests fill forms with it).
  virtual void RunScript(const QString& script) = 0;
  QPushButton* SendButton() const { return send_; }
  // Completed navigations so far.
  int Navigations() const { return navigations_; }

  // Called when a navigation completed at the protocol script.
  std::function<void()> on_taken;
  // Called when the embedded browser stopped working (its render process
  // ended): the window falls back to the desktop browser.
  std::function<void()> on_failed;

 protected:
  explicit TeacherPagesView(QWidget* parent);
  // The end of a navigation: the window closes at the protocol script,
  // any other page enables "Send form".
  void NavigationDone(const QString& address, bool ok);

  QPushButton* send_ = nullptr;
  int navigations_ = 0;
};

}  // namespace kelvane
