/*
 * Runs the step-by-step derivation dialog. Start strips the quotes from the sentence's tokens and
 * seeds forms_ and rows_ with either the start symbol or the parsed forms of the given table rows.
 * forms_ holds one sentential form per step and rows_ the matching table rows; each row's "to"
 * names the rule applied from it, and the two vectors stay the same length. Every change to forms_
 * is followed by Refresh, which rebuilds offered_ and the list so that list row i is offered_[i];
 * Apply and Offered rely on that alignment. Tree rebuilds the derivation tree from consecutive
 * forms.
 */
#include "rule_chooser.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tarnik {

using ludrix::grammar::GrammarSymbol;
using ludrix::grammar::kEpsilon;
using ludrix::grammar::SymbolString;

namespace {

// Only a symbol marked as a nonterminal and named kEpsilon counts; a quoted terminal with the same
// spelling is kept as an ordinary terminal.
bool IsEpsilon(const GrammarSymbol& s) { return !s.terminal && s.name == kEpsilon; }

// Reads a form back from its table text: symbols separated by spaces,
// terminals in single quotes (which may hold spaces).
std::vector<GrammarSymbol> ParseForm(const std::string& text) {
  std::vector<GrammarSymbol> form;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
    } else if (text[i] == '\'') {
      // A quoted terminal ends at the first quote followed by a space. The last one in the text
      // has no space after it, so the text's final character is taken as its closing quote.
      // Example: "'a' S 'a'" yields a, S, a, with the first and last marked as terminals.
      size_t close = text.find("' ", i + 1);
      if (close == std::string::npos) close = text.size() - 1;
      form.push_back({text.substr(i + 1, close - i - 1), true});
      i = close + 1;
    } else {
      size_t end = text.find(' ', i);
      if (end == std::string::npos) end = text.size();
      form.push_back({text.substr(i, end - i), false});
      i = end;
    }
  }
  return form;
}

std::string AlternativeText(const SymbolString& alt) {
  std::string s;
  for (const auto& sym : alt) {
    if (IsEpsilon(sym)) continue;
    if (!s.empty()) s += ' ';
    s += sym.terminal ? "'" + sym.name + "'" : sym.name;
  }
  return s.empty() ? std::string(kEpsilon) : s;
}

QString AlternativeHtml(const SymbolString& alt) {
  QString s;
  for (const auto& sym : alt) {
    if (IsEpsilon(sym)) continue;
    const QString name = QString::fromStdString(sym.name).toHtmlEscaped();
    s += sym.terminal ? name + " " : "<span style='color:#c00000'>" + name + "</span> ";
  }
  return s.isEmpty() ? QString(QChar(0x03B5)) : s;
}

}  // namespace

RuleChooser::RuleChooser(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Choose next rule...");
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel;
  layout->addWidget(label_);
  list_ = new QListWidget;
  layout->addWidget(list_, 1);
  auto* row = new QHBoxLayout;
  back_ = new QPushButton("Back");
  apply_ = new QPushButton("Apply");
  row->addWidget(back_);
  row->addStretch(1);
  row->addWidget(apply_);
  layout->addLayout(row);
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(list_->currentRow()); });
  connect(back_, &QPushButton::clicked, this, [this] { Back(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Apply(list_->currentRow()); });
  resize(360, 260);
}

void RuleChooser::SetTexts(int id, const QString& value) {
  if (id == 76) back_->setText(value);
  if (id == 77) apply_->setText(value);
  if (id == 78) setWindowTitle(value);
  if (id == 79) no_rule_text_ = value;
}

std::string RuleChooser::FormText(const Form& form) {
  std::string s;
  for (const auto& sym : form) {
    if (!s.empty()) s += ' ';
    s += sym.terminal ? "'" + sym.name + "'" : sym.name;
  }
  return s;
}

void RuleChooser::Start(const std::vector<ludrix::grammar::SymbolRule>& rules, const std::vector<std::string>& tokens,
                        bool rightmost, const std::vector<TableRow>& start) {
  rules_ = rules;
  tokens_.clear();
  // Tokens arrive quoted ('a'), so the first and last characters are cut off and tokens_ holds
  // bare texts that compare directly with terminal names; strings shorter than two characters are
  // kept as they are.
  for (const auto& t : tokens) tokens_.push_back(t.size() >= 2 ? t.substr(1, t.size() - 2) : t);
  rightmost_ = rightmost;
  forms_.clear();
  rows_.clear();
  // Without rows the derivation starts from the first rule's nonterminal as a one-symbol form,
  // with an empty "to" for the first Apply to fill. With no rules at all the dialog stays inactive
  // and hidden.
  if (start.empty()) {
    if (rules_.empty()) return;
    forms_.push_back({{rules_.front().name, false}});
    rows_.push_back({FormText(forms_.back()), ""});
  } else {
    // Each row's "from" text is parsed back into a form, so the last row's form is the one the
    // user continues from.
    for (const auto& r : start) forms_.push_back(ParseForm(r.from));
    rows_ = start;
  }
  active_ = true;
  Refresh();
  show();
}

void RuleChooser::Stop() {
  // active_ makes Stop idempotent, so on_closed fires once even when both done() and the end of a
  // derivation reach it.
  if (!active_) return;
  active_ = false;
  hide();
  if (on_closed) on_closed();
}

// Escape and the close button end the dialog through done(), not through
// Stop(): without this the owner would never hear that it closed.
void RuleChooser::done(int result) {
  QDialog::done(result);
  Stop();
}

int RuleChooser::Target() const {
  if (forms_.empty()) return -1;
  const Form& f = forms_.back();
  if (rightmost_) {
    for (int i = static_cast<int>(f.size()) - 1; i >= 0; --i)
      if (!f[static_cast<size_t>(i)].terminal) return i;
  } else {
    for (size_t i = 0; i < f.size(); ++i)
      if (!f[i].terminal) return static_cast<int>(i);
  }
  return -1;
}

std::string RuleChooser::Nonterminal() const {
  const int t = Target();
  return t < 0 ? std::string() : forms_.back()[static_cast<size_t>(t)].name;
}

void RuleChooser::Refresh() {
  offered_.clear();
  list_->clear();
  const int target = Target();
  const std::string name = Nonterminal();
  label_->setText(QString::fromStdString(name) + " ->");
  const ludrix::grammar::SymbolRule* rule = nullptr;
  // When several rules share the name, the last one wins, because the loop does not stop at the
  // first match.
  for (const auto& r : rules_)
    if (r.name == name) rule = &r;
  if (rule) {
    const Form& f = forms_.back();
    // Each alternative is tried as a replacement for the target with its epsilon symbols dropped.
    // The terminal comparison runs first, and only the alternatives that pass it go through the
    // Earley check on the whole new form. offered_ keeps each surviving alternative's index in the
    // rule.
    for (size_t a = 0; a < rule->alternatives.size(); ++a) {
      SymbolString alt;
      for (const auto& s : rule->alternatives[a])
        if (!IsEpsilon(s)) alt.push_back(s);
      if (!LeadingTerminalsFit(f, target, alt)) continue;
      Form next = f;
      next.erase(next.begin() + target);
      next.insert(next.begin() + target, alt.begin(), alt.end());
      const bool fits = Derives(next);
      if (!fits) continue;
      offered_.push_back(static_cast<int>(a));
      auto* item = new QListWidgetItem(list_);
      // The plain derivation text is stored in the item's data for Offered, while a rich-text
      // label shows the nonterminals in red.
      item->setData(Qt::UserRole, QString::fromStdString(AlternativeText(rule->alternatives[a])));
      auto* text = new QLabel(AlternativeHtml(rule->alternatives[a]));
      text->setTextFormat(Qt::RichText);
      list_->setItemWidget(item, text);
    }
  }
  // When nothing is offered, a single placeholder row is shown; Apply is disabled so that row is
  // never applied, and Back is enabled only while a step exists to undo.
  if (offered_.empty()) {
    list_->addItem(no_rule_text_);
  } else {
    list_->setCurrentRow(0);
  }
  apply_->setEnabled(!offered_.empty());
  back_->setEnabled(forms_.size() > 1);
}

bool RuleChooser::LeadingTerminalsFit(const Form& f, int target, const SymbolString& alt) const {
  bool fits = true;
  // Leftmost: everything before the target is terminals already equal to the sentence's prefix, so
  // the alternative's leading terminals must match tokens_ from index target on. For example, form
  // 'a' S with target 1 accepts 'b' S only when the second token is b.
  if (!rightmost_) {
    // the terminals before the target are matched already
    size_t pos = static_cast<size_t>(target);
    for (size_t k = 0; k < alt.size() && alt[k].terminal && fits; ++k, ++pos)
      fits = pos < tokens_.size() && tokens_[pos] == alt[k].name;
  } else {
    // Rightmost: the after symbols behind the target are terminals matched against the sentence's
    // end, so the alternative's trailing terminals are compared backwards, skipping those.
    // Example: tokens a b c, form S 'c', after 1; alternative 'a' 'b' checks tokens[1] == b, then
    // tokens[0] == a. The size test keeps the index from going below zero.
    const size_t after = f.size() - static_cast<size_t>(target) - 1;
    size_t k = alt.size();
    size_t used = 0;
    while (k > 0 && alt[k - 1].terminal && fits) {
      --k;
      ++used;
      fits = tokens_.size() >= after + used && tokens_[tokens_.size() - after - used] == alt[k].name;
    }
  }
  return fits;
}

bool RuleChooser::Derives(const Form& form) const {
  // a form never shrinks by more than its nullable symbols, so one with
  // more terminals than the sentence cannot derive it
  size_t terminals = 0;
  for (const auto& s : form) terminals += s.terminal ? 1 : 0;
  if (terminals > tokens_.size()) return false;
  // The extra rule needs a name that no grammar rule uses, so underscores are appended until the
  // name is free. The rule is placed before the grammar's rules, with the form as its only
  // alternative.
  std::string start = "__FORM__";
  for (bool clash = true; clash;) {
    clash = false;
    for (const auto& r : rules_) clash = clash || r.name == start;
    if (clash) start += "_";
  }
  std::vector<ludrix::grammar::SymbolRule> rules;
  rules.reserve(rules_.size() + 1);
  rules.push_back({start, {form}});
  rules.insert(rules.end(), rules_.begin(), rules_.end());
  ludrix::grammar::TEarleyParser parser;
  parser.Tokens.push_back("");
  // The bare tokens are quoted again for the parser.
  for (const auto& t : tokens_) parser.Tokens.push_back("'" + t + "'");
  return parser.Recognise(rules);
}

std::unique_ptr<ludrix::grammar::TWayItem> RuleChooser::Tree() const {
  using ludrix::grammar::TWayItem;
  auto root = std::make_unique<TWayItem>();
  root->Symbol = ludrix::grammar::kRootSymbol;
  root->IsNonterminal = true;
  if (forms_.empty()) return root;
  // the nodes of the current form's symbols, in form order
  std::vector<TWayItem*> frontier;
  // The first form's symbols become the root's children. From then on, frontier lists the leaf
  // nodes of the newest form in form order, so a form index is also a frontier index.
  for (const auto& s : forms_.front()) frontier.push_back(&root->AddChild(s.name, !s.terminal));
  for (size_t k = 0; k + 1 < forms_.size(); ++k) {
    const Form& before = forms_[k];
    const Form& after = forms_[k + 1];
    // the expanded nonterminal is the leftmost (rightmost) one; what
    // replaced it is the part of the next form that the two do not share
    int target = -1;
    for (size_t i = 0; i < before.size(); ++i) {
      const size_t at = rightmost_ ? before.size() - 1 - i : i;
      if (!before[at].terminal) {
        target = static_cast<int>(at);
        break;
      }
    }
    // One step replaces one nonterminal, so the replacement's length is the growth plus one.
    // Example: S to 'a' S 'a' gives three children; 'a' S 'a' to 'a' 'a' gives length 0 and an
    // epsilon child. A form that shrank by more than one symbol cannot come from one step, so the
    // tree stops there.
    if (target < 0 || after.size() + 1 < before.size()) break;
    const size_t length = after.size() + 1 - before.size();
    TWayItem* node = frontier[static_cast<size_t>(target)];
    std::vector<TWayItem*> children;
    for (size_t i = 0; i < length; ++i) {
      const auto& s = after[static_cast<size_t>(target) + i];
      children.push_back(&node->AddChild(s.name, !s.terminal));
    }
    if (length == 0) node->AddChild(kEpsilon, true);
    frontier.erase(frontier.begin() + target);
    frontier.insert(frontier.begin() + target, children.begin(), children.end());
  }
  return root;
}

std::vector<std::string> RuleChooser::Offered() const {
  std::vector<std::string> out;
  // Items 0 to offered_.size()-1 are the offered alternatives in Refresh's order. The placeholder
  // row exists only when offered_ is empty, so it is never read here.
  for (int i = 0; i < static_cast<int>(offered_.size()); ++i)
    out.push_back(list_->item(i)->data(Qt::UserRole).toString().toStdString());
  return out;
}

bool RuleChooser::Apply(int index) {
  // index counts offered alternatives, not the rule's alternatives. The placeholder's row 0 is out
  // of range when nothing is offered, so Apply returns false for it.
  if (index < 0 || index >= static_cast<int>(offered_.size())) return false;
  const int target = Target();
  const std::string name = Nonterminal();
  const ludrix::grammar::SymbolRule* rule = nullptr;
  for (const auto& r : rules_)
    if (r.name == name) rule = &r;
  if (!rule) return false;
  const SymbolString& alt = rule->alternatives[static_cast<size_t>(offered_[static_cast<size_t>(index)])];
  Form next = forms_.back();
  next.erase(next.begin() + target);
  Form inserted;
  for (const auto& s : alt)
    if (!IsEpsilon(s)) inserted.push_back(s);
  next.insert(next.begin() + target, inserted.begin(), inserted.end());
  // The applied rule is recorded on the row it was applied from, and the new form gets a row with
  // an empty "to", keeping rows_ as long as forms_.
  rows_.back().to = name + " -> " + AlternativeText(alt);
  forms_.push_back(next);
  rows_.push_back({FormText(next), ""});
  // Refresh runs before on_apply, so the list and buttons already fit the new form when the owner
  // reacts. steps is rows_.size()-1, the number of rules applied.
  Refresh();
  if (on_apply) on_apply(rows_, static_cast<int>(rows_.size()) - 1);
  // done: no nonterminal left and the sentence reached
  if (Target() < 0) {
    std::vector<std::string> words;
    for (const auto& s : next) words.push_back(s.name);
    // With no nonterminal left, the form is all terminals. If it equals the sentence, on_reached
    // fires before Stop, which then fires on_closed. A terminal form that differs from the
    // sentence leaves only the placeholder row, and Back is the way out.
    if (words == tokens_) {
      if (on_reached) on_reached();
      Stop();
    }
  }
  return true;
}

bool RuleChooser::Back() {
  if (forms_.size() <= 1) return false;
  // Drops the newest form and row and clears the rule on the row that becomes current, undoing
  // exactly what Apply added; the first form is never removed.
  forms_.pop_back();
  rows_.pop_back();
  rows_.back().to.clear();
  Refresh();
  if (on_apply) on_apply(rows_, static_cast<int>(rows_.size()) - 1);
  return true;
}

}  // namespace tarnik
