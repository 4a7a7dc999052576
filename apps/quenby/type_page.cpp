/*
 * Builds a grid with two exclusive button groups, one for the code type and one for the parser
 * type. A click stores its type string in the shared project (c_.q), calls Refresh and then runs
 * the optional callback. Refresh derives every button's checked state from the project alone, so
 * code that changes the project elsewhere updates the page by calling it.
 */
#include "type_page.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/text_targets.h"

namespace quenby {

TypePage::TypePage(QuenbyContext& context, QWidget* parent) : QWidget(parent), c_(context) {
  setObjectName("TypePage");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(24, 24, 24, 24);
  grid->setVerticalSpacing(10);
  code_caption_ = new QLabel("Code type of the generated compiler:");
  parser_caption_ = new QLabel("Parser type:");
  QFont heading = code_caption_->font();
  heading.setBold(true);
  code_caption_->setFont(heading);
  parser_caption_->setFont(heading);
  code_group_ = new QButtonGroup(this);
  parser_group_ = new QButtonGroup(this);
  grid->addWidget(code_caption_, 0, 0, 1, 2);
  // The first string of each pair is the value stored in CodeType and compared by Refresh; the
  // second is only the caption. The heading takes row 0, so the buttons start at row 1.
  const std::pair<const char*, const char*> codes[] = {
      {"Java", "use Java Code"}, {"C#", "use C# Code"}, {"Delphi", "use Delphi Code"}, {"Scheme", "use Scheme Code"}};
  int row = 1;
  for (const auto& [type, caption] : codes) {
    auto* b = new QPushButton(caption);
    b->setCheckable(true);
    b->setMinimumWidth(220);
    code_group_->addButton(b);
    grid->addWidget(b, row++, 0);
    code_buttons_.emplace_back(type, b);
    // Each lambda holds its own copy of the type, so every button passes its own value to
    // ChooseCodeType.
    connect(b, &QPushButton::clicked, this, [this, t = std::string(type)] { ChooseCodeType(t); });
  }
  grid->addWidget(parser_caption_, row++, 0, 1, 2);
  lalr_text_ = new QLabel("Select parser type LALR(1) for a lookahead LR parser (bottom-up).");
  ll_text_ = new QLabel("Select parser type LL(1) for a recursive descent parser (top-down).");
  const std::tuple<const char*, const char*, QLabel*> parsers[] = {{"LALR(1)", "use LALR(1) Parser", lalr_text_},
                                                                   {"LL(1)", "use LL(1) Parser", ll_text_}};
  for (const auto& [type, caption, text] : parsers) {
    auto* b = new QPushButton(caption);
    b->setCheckable(true);
    parser_group_->addButton(b);
    // A parser button shares its row with its explanation in column 1; that column stretches, and
    // the stretched row after the last one keeps the content at the top.
    grid->addWidget(b, row, 0);
    grid->addWidget(text, row++, 1);
    parser_buttons_.emplace_back(type, b);
    connect(b, &QPushButton::clicked, this, [this, t = std::string(type)] { ChooseParserType(t); });
  }
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(row, 1);
  Refresh();
}

void TypePage::RegisterTexts(ludrix::ui::TextTargets& t) {
  // Text identifiers 50 to 53 go to the code buttons in the order they were created; 54 to 59
  // cover the parser buttons, their explanations and the two headings.
  for (size_t i = 0; i < code_buttons_.size(); ++i) t.Caption(50 + static_cast<int>(i), code_buttons_[i].second);
  t.Caption(54, parser_buttons_[0].second);
  t.Caption(55, parser_buttons_[1].second);
  t.Caption(56, lalr_text_);
  t.Caption(57, ll_text_);
  t.Caption(58, code_caption_);
  t.Caption(59, parser_caption_);
}

void TypePage::Refresh() {
  for (auto& [type, b] : code_buttons_) b->setChecked(type == c_.q.CodeType);
  // Any parser type other than "LL(1)", an empty one included, presses the LALR(1) button, so
  // exactly one of the two parser buttons is checked.
  const std::string parser = c_.q.ParserType == "LL(1)" ? "LL(1)" : "LALR(1)";
  for (auto& [type, b] : parser_buttons_) b->setChecked(type == parser);
}

void TypePage::ChooseCodeType(const std::string& code_type) {
  // The project is set first and the buttons refreshed next, so the callback sees both in their
  // new state.
  c_.q.CodeType = code_type;
  Refresh();
  if (on_code_type) on_code_type();
}

void TypePage::ChooseParserType(const std::string& parser_type) {
  c_.q.ParserType = parser_type;
  Refresh();
  if (on_parser_type) on_parser_type();
}

}  // namespace quenby
