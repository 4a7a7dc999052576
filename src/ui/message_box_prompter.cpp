// Message boxes for the library's messages and questions.  Questions are
// Yes/No, the close query Yes/No/Cancel; closing a box with Escape counts as
// No (or Cancel where there is one).
#include "ui/message_box_prompter.h"

#include <QMessageBox>

namespace ludrix::ui {

QString MessageBoxPrompter::DisplayText(const std::string& text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // CR LF is replaced before lone CR, otherwise it would become two line feeds: "a\r\nb\rc" gives
  // a, b and c on three lines.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

void MessageBoxPrompter::Message(const std::string& text) {
  QMessageBox::information(parent_, program_, DisplayText(text));
}

bool MessageBoxPrompter::AskYesNo(const std::string& question) {
  // The last argument is the default button, the one Enter presses; here it is No, so Enter alone
  // declines.
  return QMessageBox::question(parent_, program_, DisplayText(question), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxPrompter::AskYesNoDefaultYes(const std::string& question) {
  // Same question, but Enter answers Yes.
  return QMessageBox::question(parent_, program_, DisplayText(question), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

namespace {

Answer ThreeWay(QWidget* parent, const QString& program, const QString& question, QMessageBox::StandardButton def) {
  auto button = QMessageBox::question(parent, program, question,
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, def);
  // Yes and No map directly, and any other result becomes Cancel.
  if (button == QMessageBox::Yes) return Answer::Yes;
  if (button == QMessageBox::No) return Answer::No;
  return Answer::Cancel;
}

}  // namespace

Answer MessageBoxPrompter::AskYesNoCancel(const std::string& question) {
  // With Cancel as the default, Enter alone answers Cancel.
  return ThreeWay(parent_, program_, DisplayText(question), QMessageBox::Cancel);
}

Answer MessageBoxPrompter::AskYesNoCancelDefaultYes(const std::string& question) {
  return ThreeWay(parent_, program_, DisplayText(question), QMessageBox::Yes);
}

}  // namespace ludrix::ui
