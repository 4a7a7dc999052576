// A Quenby window with the frame's scripted services: the prompter records
// every message and question and answers from a queue, the file dialogs
// answer from their own queues, the settings live in memory, the "New Rule"
// question answers from a queue, hand-overs are recorded instead of started
// and consoles are counted instead of opened.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "compiler_creation.h"
#include "main_form.h"
#include "output_log_page.h"
#include "parser_page.h"
#include "scanner_page.h"
#include "ui/file_dialogs.h"
#include "ui/frame_fixture.h"
#include "ui/property_list.h"
#include "ui/sibling_launcher.h"

namespace quenby {

struct Window : ludrix::ui::testing::Services {
  std::unique_ptr<TMainForm> form;
  std::vector<std::string> consoles;

  explicit Window(std::optional<std::string> file = std::nullopt) {
    form = std::make_unique<TMainForm>(prompter, settings, dialogs, launcher, file);
    form->SetTextQuestion(&question);
    form->Creation()->start_console = [this](const std::string& folder, const std::vector<std::string>&) {
      consoles.push_back(folder);
      return true;
    };
    form->show();
    QTest::qWait(1);
  }
  ~Window() {
    prompter.default_answer = ludrix::Answer::No;
    form->close();
  }

  // A token made as the user makes it: New Token, then typing the name and
  // the expression into the property list.
  void AddToken(const QString& name, const QString& expression) {
    form->ShowPage(TMainForm::kScannerPage);
    form->Scanner()->NewToken();
    QLineEdit* n = form->Scanner()->NameRow()->Editor()->lineEdit();
    n->setFocus();
    QTest::keyClicks(n, name);
    QLineEdit* e = form->Scanner()->ExpressionRow()->Editor()->lineEdit();
    e->setFocus();
    QTest::keyClicks(e, expression);
  }
  std::int32_t TokenId(const std::string& name) { return form->Project().Scanner.FindTokenByName(name)->ID; }
  std::int32_t RuleId(const std::string& name) { return form->Project().Parser.FindRuleByName(name)->ID; }
  void AddRule(const std::string& name) {
    form->ShowPage(TMainForm::kParserPage);
    question.answers.push_back(name);
    form->Parser()->NewRule();
  }
  // Selects right side index of rule and sets its items (tokens by "t:Name",
  // rules by name) through the drop-downs.
  void BuildSide(const std::string& rule, int side, const std::vector<std::string>& items) {
    form->Parser()->Select(RuleId(rule), side, -1);
    for (const std::string& i : items) {
      if (i.rfind("t:", 0) == 0) {
        form->Parser()->AddToken(TokenId(i.substr(2)));
      } else {
        form->Parser()->AddRule(i);
      }
    }
  }
  void SetCode(const std::string& rule, int side, const QString& code) {
    form->Parser()->Select(RuleId(rule), side, -1);
    form->Parser()->CodeEditor()->setFocus();
    form->Parser()->CodeEditor()->setText(code);
  }
  // The wizard's calculator.
  void Calculator() {
    AddToken("Number", "\\d+");
    AddToken("Sub", "\\-");
    AddToken("Add", "\\+");
    AddToken("Ignore", "\\s|\\n|\\t|\\r");
    AddRule("Input");
    AddRule("Expression");
    BuildSide("Expression", 0, {"t:Number"});
    form->Parser()->NewRightSide();
    BuildSide("Expression", 1, {"Expression", "t:Add", "Expression"});
    form->Parser()->NewRightSide();
    BuildSide("Expression", 2, {"Expression", "t:Sub", "Expression"});
    form->Parser()->Select(RuleId("Input"), -1, -1);
    form->Parser()->NewRightSide();
    BuildSide("Input", 1, {"Input", "Expression"});
    SetCode("Input", 1, "Output.WriteLine($2);");
    SetCode("Expression", 1, "$$ = (int.Parse($1) + int.Parse($3)).ToString();");
    SetCode("Expression", 2, "$$ = (int.Parse($1) - int.Parse($3)).ToString();");
  }
  bool Said(const std::string& text) const {
    for (const auto& m : prompter.messages)
      if (m == text) return true;
    return false;
  }
  QString UpperLog() const { return form->Log()->Upper()->toPlainText(); }
};

// Runs a program; its stdout.
inline QString Run(const QString& program, const QStringList& args, int* exit_code = nullptr,
                   const QString& folder = QString()) {
  QProcess p;
  if (!folder.isEmpty()) p.setWorkingDirectory(folder);
  p.start(program, args);
  p.waitForFinished(120000);
  if (exit_code) *exit_code = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString Ludrix() { return QString(LUDRIX_BIN_DIR) + "/ludrix"; }

inline std::string ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll().toStdString();
}

}  // namespace quenby
