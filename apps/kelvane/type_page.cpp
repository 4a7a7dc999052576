// The Type page.  Its buttons follow the kind: "Convert to DEA" for an
// NEA, "Convert to NEA" and "Minimize Automaton" for a DEA or an NEA.
// "Minimize Automaton" makes the minimal DEA of a DEA; of an NEA it can
// only drop the useless states, and says so, since the minimal automaton
// of its language is a DEA, which "Convert to DEA" makes.
#include "type_page.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <map>

#include "automaton/automaton.h"
#include "automaton/automaton_transformation.h"
#include "automaton_view/graph_document.h"
#include "kelvane_messages.h"

namespace kelvane {

namespace {

// The kinds offered by "Set project type to ..." in menu order. ChooseKind compares each name to
// GetKind() by string equality, so an entry is checked only when it matches the stored kind text
// exactly.
const char* const kKinds[] = {"DEA", "MOORE", "MEALY", "NEA", "DKA", "NKA", "TM"};

// Converts a std::string to a QString, reading its bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The bold kind panel sits on top, then a row with the command column on the left and the
// explanation browser, which takes all spare width, on the right. The caller's navigation widget
// goes at the bottom, and this layout takes it over as a child.
TTypePage::TTypePage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* navigation, QWidget* parent)
    : QWidget(parent), prompter_(prompter), texts_(texts) {
  auto* layout = new QVBoxLayout(this);
  kind_panel_ = new QLabel;
  kind_panel_->setObjectName("TypeKindPanel");
  QFont bold = kind_panel_->font();
  bold.setBold(true);
  kind_panel_->setFont(bold);
  layout->addWidget(kind_panel_);
  auto* row = new QHBoxLayout;
  auto* commands = new QVBoxLayout;
  edit_type_ = new QLabel("Edit Type:");
  commands->addWidget(edit_type_);
  set_type_button_ = new QPushButton("Set project type to ...");
  connect(set_type_button_, &QPushButton::clicked, this, [this] { ChooseKind(); });
  convert_dea_button_ = new QPushButton("Convert to DEA");
  convert_nea_button_ = new QPushButton("Convert to NEA");
  minimize_button_ = new QPushButton("Minimize Automaton");
  validate_button_ = new QPushButton("Validate Automaton");
  // While the text table has nothing for 170, the built-in English tooltip is used instead of an
  // empty one. RegisterTexts binds the same identifier to this button for later language changes.
  convert_dea_button_->setToolTip(Q(texts_.Text(170).empty()
                                        ? "Convert your current NEA to a DEA.\n\nLayout will be lost!"
                                        : texts_.Text(170)));
  convert_nea_button_->setToolTip(
      "Convert your current DEA to a NEA.\n\nOR\n\nConvert a NEA with epsilon transitions to a NEA without "
      "epsilon transitions.\n\nLayout may be lost!");
  minimize_button_->setToolTip(
      "DEA will be minimized to minimal DEA.\n\nAll other types will be minimized for less "
      "statements.\n\nLayout may be lost!");
  connect(convert_dea_button_, &QPushButton::clicked, this, [this] { ConvertToDEA(); });
  connect(convert_nea_button_, &QPushButton::clicked, this, [this] { ConvertToNEA(); });
  connect(minimize_button_, &QPushButton::clicked, this, [this] { MinimizeAutomaton(); });
  connect(validate_button_, &QPushButton::clicked, this, [this] { ValidateAutomaton(); });
  // The buttons stack in this order, and the stretch added after them keeps them at the top of the
  // column.
  for (QPushButton* b :
       {set_type_button_, convert_dea_button_, convert_nea_button_, minimize_button_, validate_button_})
    commands->addWidget(b);
  commands->addStretch();
  row->addLayout(commands);
  info_ = new QTextBrowser;
  info_->setObjectName("TypeInformation");
  row->addWidget(info_, 1);
  layout->addLayout(row, 1);
  layout->addWidget(navigation);
}

// Each widget is bound to its text identifier, so a language change replaces the English captions
// and tooltips set in the constructor.
void TTypePage::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Caption(60, edit_type_);
  t.Caption(61, set_type_button_);
  t.Caption(62, convert_dea_button_);
  t.Caption(63, convert_nea_button_);
  t.Caption(64, minimize_button_);
  t.Caption(65, validate_button_);
  t.ToolTip(170, convert_dea_button_);
  t.ToolTip(171, convert_nea_button_);
  t.ToolTip(172, minimize_button_);
}

// document_ is used without a check, so SetDocument must run before any method that reaches the
// automaton.
ludrix::TAutomaton& TTypePage::Automaton() const { return document_->Automaton(); }

void TTypePage::ChooseKind() {
  // exec blocks until an entry is picked or the menu is dismissed. Each lambda captures its own
  // copy of the kind string, not the loop's pointer.
  QMenu menu(this);
  for (const char* kind : kKinds) {
    QAction* a = menu.addAction(kind);
    a->setCheckable(true);
    // Only the entry equal to the current kind is checked; a kind outside kKinds leaves all of
    // them unchecked.
    a->setChecked(Automaton().GetKind() == kind);
    std::string k = kind;
    connect(a, &QAction::triggered, this, [this, k] { SetProjectType(k); });
  }
  menu.exec(QCursor::pos());
}

void TTypePage::SetKindText(const QString& text) { kind_panel_->setText(text); }

void TTypePage::Refresh() {
  // Maps each kind to the text identifier of its explanation. A kind missing from the map shows an
  // empty browser, but the buttons are still updated.
  static const std::map<std::string, int> ids = {{"DEA", 130}, {"NEA", 131},   {"DKA", 132},  {"NKA", 133},
                                                 {"TM", 134},  {"MOORE", 135}, {"MEALY", 136}};
  auto it = ids.find(Automaton().GetKind());
  info_->setHtml(Q(it == ids.end() ? std::string() : texts_.Text(it->second)));
  SetConversionButtons();
}

void TTypePage::SetConversionButtons() {
  convert_dea_button_->setEnabled(ConvertToDEAEnabled());
  convert_nea_button_->setEnabled(ConvertToNEAEnabled());
  minimize_button_->setEnabled(MinimizeEnabled());
}

// Only an NEA can be converted to a DEA. Conversion to NEA and minimizing accept a DEA or an NEA,
// so any other kind disables all three buttons.
bool TTypePage::ConvertToDEAEnabled() const { return Automaton().IsKind(ludrix::kKindNEA); }
bool TTypePage::ConvertToNEAEnabled() const {
  return Automaton().IsKind(ludrix::kKindNEA) || Automaton().IsKind(ludrix::kKindDEA);
}
bool TTypePage::MinimizeEnabled() const { return ConvertToNEAEnabled(); }

void TTypePage::SetProjectType(const std::string& kind) {
  ludrix::TAutomaton& a = Automaton();
  // The snapshot is taken before the kind changes, so undo brings the old kind back.
  a.RecordUndo();
  a.SetKind(kind);
  // The message appears only when validation fails and the automaton already has both symbols and
  // states, so switching the kind of an empty project stays silent.
  if (!document_->Validate(false) && !a.Automaton.Alphabet.empty() && !a.Automaton.States.empty())
    prompter_.Message(texts_.Text(206));
  if (on_kind_changed) on_kind_changed();
  SetConversionButtons();
}

void TTypePage::ConvertToDEA() {
  // The guard is repeated here because the method is public and can be called without the button.
  if (!ConvertToDEAEnabled()) return;
  if (!prompter_.AskYesNo(texts_.Text(204))) return;
  ludrix::TAutomaton& a = Automaton();
  // a subset construction over its budget leaves the automaton as it was
  std::string before = a.Snapshot();
  a.RecordUndo();
  auto& t = document_->Transformation();
  // Epsilon transitions go first and the states are reduced, so the subset construction starts
  // from the reduced NEA.
  t.RemoveEpsilon();
  t.ReduceStates();
  std::string error;
  // When Determinize fails, the automaton goes back to the text snapshot. An empty error string
  // restores it without any message.
  if (!t.Determinize(&error)) {
    if (!error.empty()) prompter_.Message(error);
    a.Restore(before);
  } else {
    // Minimize and ArrangeAll run only on success, since the new states have no layout of their
    // own.
    t.Minimize();
    a.ArrangeAll();
  }
  // on_converted fires after a failure too, so the window redraws whichever automaton is now
  // current.
  if (on_converted) on_converted();
}

void TTypePage::ConvertToNEA() {
  ludrix::TAutomaton& a = Automaton();
  auto& t = document_->Transformation();
  if (a.IsKind(ludrix::kKindDEA)) {
    // A DEA that fails validation gets text 193 and is left untouched; no undo step is recorded.
    if (!document_->Validate(true)) {
      prompter_.Message(texts_.Text(193));
      return;
    }
    a.RecordUndo();
    t.ReduceStates();
  } else if (a.IsKind(ludrix::kKindNEA)) {
    // Declining the question returns before an undo step is recorded.
    if (!prompter_.AskYesNo(texts_.Text(205))) return;
    a.RecordUndo();
    t.RemoveEpsilon();
    t.ReduceStates();
  } else {
    // Any other kind does nothing and does not fire on_converted.
    return;
  }
  if (on_converted) on_converted();
}

void TTypePage::MinimizeAutomaton() {
  if (!MinimizeEnabled()) return;
  if (!prompter_.AskYesNo(texts_.Text(204))) return;
  ludrix::TAutomaton& a = Automaton();
  // Validation comes after the question, so an invalid automaton is reported only once the user
  // has agreed.
  if (!document_->Validate(true)) {
    prompter_.Message(texts_.Text(194));
    return;
  }
  a.RecordUndo();
  // MinimizeByKind picks the method by kind. kReduced means states were only dropped, and the note
  // about that follows on_converted, so the new graph is already shown when it appears.
  const ludrix::MinimizeResult result = document_->Transformation().MinimizeByKind();
  a.ArrangeAll();
  if (on_converted) on_converted();
  if (result == ludrix::MinimizeResult::kReduced) prompter_.Message(texts_.Text(kReducedNotMinimalText));
}

void TTypePage::ValidateAutomaton() {
  bool valid = document_->Validate(true);
  // For example, an NEA that fails shows "NEA " followed by text 196, and one that passes shows
  // text 195.
  prompter_.Message(Automaton().GetKind() + " " + texts_.Text(valid ? 195 : 196));
}

}  // namespace kelvane
