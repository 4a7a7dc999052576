// What the hand-over tests share: a launcher that really starts the
// receiver (on the offscreen platform, with settings of its own) and keeps
// it as a child so the test can end it, and the proof that the receiver
// opened the file: an opened project enters the receiver's recent files,
// which it writes to its settings.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "ui/sibling_launcher.h"

namespace handover {

class StartingLauncher : public ludrix::ui::ProgramLauncher {
 public:
  explicit StartingLauncher(const QString& config_home) : config_home_(config_home) {}
  ~StartingLauncher() override {
    for (auto& p : processes_) {
      p->kill();
      p->waitForFinished(3000);
    }
  }
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& working_folder, std::string* err) override {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", config_home_);
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(QString::fromStdString(working_folder));
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    p->start(QString::fromStdString(program), args);
    if (!p->waitForStarted(10000)) {
      if (err) *err = "could not start " + program;
      return false;
    }
    programs.push_back(program);
    processes_.push_back(std::move(p));
    return true;
  }
  std::vector<std::string> programs;

  // True once the receiver (by its program name) lists file among its
  // recent files, within timeout_ms; the receiver is still running then.
  bool Opened(const QString& name, const QString& file, int timeout_ms = 30000) {
    QElapsedTimer clock;
    clock.start();
    const QString conf = config_home_ + "/Morvane-K2/" + name + ".conf";
    while (clock.elapsed() < timeout_ms) {
      QSettings settings(conf, QSettings::IniFormat);
      for (int i = 1; i <= 5; ++i)
        if (settings.value("LastFile" + QString::number(i)).toString() == file) return true;
      for (const QString& key : settings.allKeys())
        if (key.endsWith("LastFile1") && settings.value(key).toString() == file) return true;
      QTest::qWait(200);
    }
    return false;
  }

 private:
  QString config_home_;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

inline QString Ludrix() { return QString(LUDRIX_BIN_DIR) + "/ludrix"; }

// The command line's output; *code its exit status.
inline QString Run(const QString& program, const QStringList& args, int* code = nullptr,
                   const QString& folder = QString()) {
  QProcess p;
  if (!folder.isEmpty()) p.setWorkingDirectory(folder);
  p.start(program, args);
  p.waitForFinished(120000);
  if (code) *code = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace handover
