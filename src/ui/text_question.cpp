/*
 * Shows Qt's modal text input dialog over the stored parent window and turns its answer into
 * standard strings.
 */
#include "ui/text_question.h"

#include <QInputDialog>

namespace ludrix::ui {

std::optional<std::string> InputDialogQuestion::AskText(const std::string& title, const std::string& label,
                                                        const std::string& proposal) {
  bool ok = false;
  QString value = QInputDialog::getText(parent_, QString::fromStdString(title), QString::fromStdString(label),
                                        QLineEdit::Normal, QString::fromStdString(proposal), &ok);
  // ok stays false only when the dialog is cancelled, so an accepted empty text still returns a
  // value.
  if (!ok) return std::nullopt;
  return value.toStdString();
}

}  // namespace ludrix::ui
