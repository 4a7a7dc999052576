// The "Type" page: the code type buttons ("use Java Code" ...) and the
// parser buttons ("use LALR(1) Parser", "use LL(1) Parser"), each set one
// group.  Neither takes an undo snapshot; the window refreshes what
// depends on them.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "quenby_context.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace ludrix::ui {
class TextTargets;
}

namespace quenby {

class TypePage : public QWidget {
  Q_OBJECT
 public:
  TypePage(QuenbyContext& context, QWidget* parent = nullptr);
  void RegisterTexts(ludrix::ui::TextTargets& t);
  // Presses the buttons of the project's code and parser type.
  void Refresh();
  void ChooseCodeType(const std::string& code_type);
  void ChooseParserType(const std::string& parser_type);
  // After a code type choice (the window shows the scanner page) and after
  // a parser type choice.
  std::function<void()> on_code_type, on_parser_type;

 private:
  QuenbyContext& c_;
  QButtonGroup* code_group_ = nullptr;
  QButtonGroup* parser_group_ = nullptr;
  QLabel* code_caption_ = nullptr;
  QLabel* parser_caption_ = nullptr;
  QLabel* lalr_text_ = nullptr;
  QLabel* ll_text_ = nullptr;
  std::vector<std::pair<std::string, QPushButton*>> code_buttons_, parser_buttons_;
};

}  // namespace quenby
