// What every page of Quenby's window works on: the project with its
// editing commands, the seams for messages and file dialogs, the message
// table, and the one call that tells the window the project changed (it
// then refreshes the undo buttons and the views of the other pages).
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "common/prompter.h"
#include "common/text_table.h"
#include "quenby/project_editor.h"
#include "quenby/quenby.h"
#include "ui/file_dialogs.h"
#include "ui/text_question.h"

namespace quenby {

struct QuenbyContext {
  ludrix::quenby::TQuenby& q;
  ludrix::quenby::TProjectEditor& editor;
  ludrix::Prompter& prompter;
  const ludrix::TTextTable& texts;
  ludrix::ui::FileDialogs& dialogs;
  std::function<void()> changed;
  // The window's one-line question ("New Rule").
  std::function<ludrix::ui::TextQuestion&()> question;

  std::string T(int id) const { return texts.Text(id); }
};

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

}  // namespace quenby
