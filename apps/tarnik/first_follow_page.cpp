/*
 * Shows the FIRST and FOLLOW sets of the grammar page's current grammar in a text browser,
 * followed by the conflicts of both LL(1) conditions. On request it also adds the report of
 * condition one, condition two or both. The three buttons call Show with messages on, while
 * Refresh and Clear are driven from outside. Show records what it displayed, meaning which reports
 * and in which words, so that Refresh can redraw the same view after a change of language. Lines,
 * ConflictsHtml and Show each compute their own FirstFollow from the grammar's symbol rules.
 */
#include "first_follow_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include "common/html_escape.h"
#include "grammar/first_follow_report.h"
#include "grammar_page.h"
#include "tarnik_messages.h"

namespace tarnik {

using ludrix::HtmlEscape;
using ludrix::grammar::FirstFollow;

namespace {

// Joins the symbols in the set's own order with ", " and wraps them in braces, writing the end
// marker as "$". A set of a, b and the end marker gives "{a, b, $}", and an empty set gives "{}".
std::string SetText(const ludrix::grammar::SymbolSet& set) {
  std::string text;
  for (const auto& x : set) text += (text.empty() ? "" : ", ") + (x == ludrix::grammar::kEndMarker ? "$" : x);
  return "{" + text + "}";
}

// The text goes into the conflict list, so it is HTML-escaped here.
std::string AlternativeText(const ludrix::grammar::SymbolString& alt) {
  return HtmlEscape(ludrix::grammar::SymbolStringText(alt, '\''));
}

}  // namespace

TFirstFollowPage::TFirstFollowPage(TGrammarPage& grammar, ludrix::Prompter& prompter, const ludrix::TTextTable& texts,
                                   QWidget* parent)
    : QWidget(parent), grammar_(grammar), prompter_(prompter), texts_(texts) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  ll1_label_ = new QLabel("LL(1) Conditions:");
  check1_button_ = new QPushButton("Check Condition 1");
  check2_button_ = new QPushButton("Check Condition 2");
  ll1_button_ = new QPushButton("is LL(1) Grammar?");
  row->addWidget(ll1_label_);
  row->addWidget(check1_button_);
  row->addWidget(check2_button_);
  row->addWidget(ll1_button_);
  row->addStretch(1);
  // Every button runs its check with messages on, so the prompter reports the outcome as well as
  // the view.
  connect(check1_button_, &QPushButton::clicked, this, [this] { CheckFirstCondition(); });
  connect(check2_button_, &QPushButton::clicked, this, [this] { CheckSecondCondition(); });
  connect(ll1_button_, &QPushButton::clicked, this, [this] { CheckLL1(); });
  layout->addLayout(row);
  view_ = new QTextBrowser;
  layout->addWidget(view_, 1);
}

// Hands the label and the button captions to the text table by number, so a change of language
// replaces the English defaults set in the constructor.
void TFirstFollowPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Caption(112, ll1_label_);
  t.Caption(113, check1_button_);
  t.Caption(114, check2_button_);
  t.Caption(115, ll1_button_);
}

// All FIRST lines come first, then all FOLLOW lines, each group in rule order. Nothing is escaped
// here; Show escapes each line when it builds the table.
std::vector<std::string> TFirstFollowPage::Lines() const {
  std::vector<std::string> out;
  const auto& g = grammar_.Grammar();
  FirstFollow sets(g.SymbolRules());
  for (const auto& r : g.Rules) out.push_back("FIRST(" + r.Name + ") = " + SetText(sets.FirstOfNonterminal(r.Name)));
  for (const auto& r : g.Rules) out.push_back("FOLLOW(" + r.Name + ") = " + SetText(sets.FollowOf(r.Name)));
  return out;
}

// Joins the three texts the reports are built with. Comparing the result with shown_words_ tells
// whether the language changed since the last Show.
std::string TFirstFollowPage::ReportWords() const {
  return texts_.Text(kWith) + "\n" + texts_.Text(kFirstSets) + "\n" + texts_.Text(kEndOfInput);
}

// Resetting shown_ makes the next Refresh show the sets alone again, without any report.
void TFirstFollowPage::Clear() {
  if (!shown_) return;
  view_->clear();
  shown_ = false;
}

// Refresh posts no messages. If the grammar is not usable, Show returns before recording anything,
// so shown_ stays false and a later Refresh tries again.
void TFirstFollowPage::Refresh() {
  if (!shown_)
    Show(false, false, false);
  else if (shown_words_ != ReportWords())
    Show(shown_first_, shown_second_, false);
}

// Each conflict with the rule and the symbols that cause it.
std::string TFirstFollowPage::ConflictsHtml() const {
  FirstFollow sets(grammar_.Grammar().SymbolRules());
  std::string conflicts;
  for (const auto& c : sets.FirstConditionConflicts()) {
    const auto& rule = sets.Rules()[c.rule];
    conflicts += "<li><b>" + HtmlEscape(rule.name) + "</b>: FIRST(" + AlternativeText(rule.alternatives[c.first]) +
                 ") &cap; FIRST(" + AlternativeText(rule.alternatives[c.second]) +
                 ") = " + HtmlEscape(SetText(c.intersection)) + "</li>";
  }
  for (const auto& c : sets.SecondConditionConflicts()) {
    const auto& name = sets.Rules()[c.rule].name;
    conflicts += "<li><b>" + HtmlEscape(name) + "</b>: FIRST(" + HtmlEscape(name) + ") &cap; FOLLOW(" +
                 HtmlEscape(name) + ") = " + HtmlEscape(SetText(c.intersection)) + "</li>";
  }
  // With no conflicts the result is empty, so Show appends nothing after the table.
  return conflicts.empty() ? conflicts : "<ul style='color:#a00000'>" + conflicts + "</ul>";
}

void TFirstFollowPage::Show(bool first, bool second, bool messages) {
  // UsableGrammar marks and reports the error itself, and the view keeps whatever it showed
  // before.
  if (!grammar_.UsableGrammar()) return;
  FirstFollow sets(grammar_.Grammar().SymbolRules());
  ludrix::grammar::ReportTexts texts{texts_.Text(kWith), texts_.Text(kFirstSets), texts_.Text(kEndOfInput)};
  std::string html = "<h3>FIRST / FOLLOW</h3><table cellpadding=3>";
  for (const auto& line : Lines()) html += "<tr><td><tt>" + HtmlEscape(line) + "</tt></td></tr>";
  html += "</table>" + ConflictsHtml();
  const bool ok1 = sets.FirstConditionConflicts().empty();
  const bool ok2 = sets.SecondConditionConflicts().empty();
  if (first) html += ludrix::grammar::FirstConditionReport(sets, false, texts);
  // Asked for alone, the second report is always added. After the first report it follows only
  // when condition one holds.
  if (second && (!first || ok1)) html += ludrix::grammar::SecondConditionReport(sets, false, texts);
  view_->setHtml(QString::fromStdString(html));
  // Recorded before the messages, so Refresh can rebuild exactly this view in the new words.
  shown_ = true;
  shown_first_ = first;
  shown_second_ = second;
  shown_words_ = ReportWords();
  if (!messages) return;
  // The LL(1) check posts a single message: the first condition that failed, or both fulfilled.
  // With conflicts under both conditions, only the first-condition failure is posted.
  if (first && second) {
    if (!ok1)
      prompter_.Message(texts_.Text(kFirstNotFulfilled));
    else if (!ok2)
      prompter_.Message(texts_.Text(kSecondNotFulfilled));
    else
      prompter_.Message(texts_.Text(kFirstFulfilled) + "\n" + texts_.Text(kSecondFulfilled));
  } else if (first) {
    prompter_.Message(texts_.Text(ok1 ? kFirstFulfilled : kFirstNotFulfilled));
  } else if (second) {
    prompter_.Message(texts_.Text(ok2 ? kSecondFulfilled : kSecondNotFulfilled));
  }
}

}  // namespace tarnik
