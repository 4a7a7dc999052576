// The "Automaton Editor" start page: starting or opening a project, the
// ways to help, the tip of the day and the three language buttons.  The
// page only lays out and forwards; the main window does the work through
// the callbacks.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QLabel;
class QAbstractButton;

namespace ludrix::ui {

class StartPage : public QWidget {
  Q_OBJECT

 public:
  explicit StartPage(QWidget* parent = nullptr);

  std::function<void()> on_new, on_open, on_faq, on_web_site;
  std::function<void(int step)> on_tip_step;                 // -1 back, +1 forward
  std::function<void(const std::string& name)> on_language;  // "ENGLISH", ...

  void SetTip(const QString& tip);
  QString Tip() const;
  // Texts 40 to 52 of the language file; false for other identifiers.
  bool SetText(int id, const QString& value);

 private:
  QLabel* tip_ = nullptr;
  std::map<int, QLabel*> labels_;
  std::map<int, QAbstractButton*> buttons_;
};

}  // namespace ludrix::ui
