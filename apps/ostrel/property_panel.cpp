/*
 * Fills the shared property list with one row per field of the selected element, chosen by the
 * element's concrete type. Text rows write each edit straight into the diagram and then call
 * edited. Language and Filename rows are read-only and hand their button clicks to language_button
 * or filename_button, leaving the windows to the owner. Rows copy the values at the time of Show,
 * so Show must run again after such a window changes the element.
 */
#include "property_panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ostrel_texts.h"
#include "ui/property_list.h"

namespace ostrel_app {

using namespace ludrix::ostrel;
using ludrix::ui::TPropertyItem;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Any kind not listed, the interpreter included, gets the interpreter's text.
int KindText(ElementKind kind) {
  switch (kind) {
    case ElementKind::Compiler: return kKindCompiler;
    case ElementKind::Program: return kKindProgram;
    case ElementKind::EA: return kKindFile;
    case ElementKind::Comment: return kKindComment;
    default: return kKindInterpreter;
  }
}
}  // namespace

PropertyPanel::PropertyPanel(TDiagram& diagram, const ludrix::TTextTable& texts, QWidget* parent)
    : QWidget(parent), d_(diagram), texts_(texts) {
  setObjectName("PropertyPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  list_ = new ludrix::ui::TPropertyList;
  list_->SetCaptionWidth(100);
  column->addWidget(list_);
  column->addStretch();
  setMinimumWidth(220);
}

// When the element is not found, for example after a deletion, only the bare word is shown.
QString PropertyPanel::Caption() const {
  const AElement* e = d_.Find(element_);
  const QString properties = Q(texts_.Text(kPropertiesWord));
  return e ? Q(texts_.Text(KindText(e->Kind))) + " - " + properties : properties;
}

// Looks a row up by its caption, which is the identifier's current text. The lookup therefore
// follows a loaded language as long as the rows were built with the same table.
TPropertyItem* PropertyPanel::Row(int text_id) const { return list_->FindRow(Q(texts_.Text(text_id))); }

void PropertyPanel::AddText(int id, const std::string& value, std::function<void(const std::string&)> apply) {
  TPropertyItem* row = list_->AddRow(Q(texts_.Text(id)));
  row->Editor()->setEditable(true);
  row->Editor()->setEditText(Q(value));
  // The row and the setter are captured, so every later change re-reads the edited text and
  // applies it before edited fires.
  row->OnChange = [this, row, apply = std::move(apply)] {
    apply(row->Editor()->currentText().toStdString());
    if (edited) edited();
  };
}

void PropertyPanel::AddButton(int id, const std::string& value, std::function<void()> clicked) {
  TPropertyItem* row = list_->AddRow(Q(texts_.Text(id)));
  row->Editor()->addItem(Q(value));
  // The value is shown in a disabled combo box; only the "..." button leads to changing it.
  row->Editor()->setEnabled(false);
  row->AddButton("...", std::move(clicked));
  // Positions the editor using the caption width set in the constructor.
  row->PlaceEditor(list_->CaptionWidth());
}

void PropertyPanel::AddLanguage(int id, LanguageIndex value, LanguageField field) {
  // The row shows the language's name. The button reports which of the element's language fields
  // was clicked, not the value.
  AddButton(id, d_.Language(value).Name, [this, field] {
    if (language_button) language_button(field);
  });
}

void PropertyPanel::Show(ElementHandle element) {
  list_->Clear();
  element_ = element;
  AElement* e = d_.Find(element);
  // With no element the list is hidden and left empty, so an unknown handle, 0 included, shows a
  // blank panel.
  list_->setVisible(e != nullptr);
  if (!e) return;
  auto filename = [this] {
    if (filename_button) filename_button();
  };
  // The setters capture the handle and look the element up again on each edit. An element deleted
  // while its rows are shown is therefore never written through a stale pointer.
  auto running_on = [this, element](const std::string& v) {
    if (AElement* x = d_.Find(element)) d_.SetRunningOn(*x, v);
  };
  auto label = [this, element](const std::string& v) {
    if (AElement* x = d_.Find(element)) d_.SetLabel(*x, v);
  };
  if (auto* c = dynamic_cast<ACompiler*>(e)) {
    AddLanguage(kPropInputLanguage, c->InputLanguage, LanguageField::InputLanguage);
    AddLanguage(kPropOutputLanguage, c->OutputLanguage, LanguageField::OutputLanguage);
    AddLanguage(kPropWrittenIn, c->WrittenIn, LanguageField::WrittenIn);
    AddText(kPropRunningOn, c->RunningOn, running_on);
    AddButton(kPropFilename, c->Filename, filename);
  } else if (auto* p = dynamic_cast<AProgram*>(e)) {
    // A program lists Label first and shows its own language under the WrittenIn caption, reported
    // as LanguageField::Language.
    AddText(kPropLabel, p->LabelText, label);
    AddLanguage(kPropWrittenIn, p->Language, LanguageField::Language);
    AddText(kPropRunningOn, p->RunningOn, running_on);
    AddButton(kPropFilename, p->Filename, filename);
  } else if (auto* a = dynamic_cast<AEA*>(e)) {
    AddText(kPropLabel, a->LabelText, label);
    AddButton(kPropFilename, a->Filename, filename);
  } else if (auto* t = dynamic_cast<AComment*>(e)) {
    // A comment has only its text, which is written through the same SetLabel call as the labels.
    AddText(kPropText, t->Text, label);
  } else if (auto* i = dynamic_cast<AInterpreter*>(e)) {
    AddLanguage(kPropInputLanguage, i->InputLanguage, LanguageField::InputLanguage);
    AddLanguage(kPropWrittenIn, i->WrittenIn, LanguageField::WrittenIn);
    AddText(kPropRunningOn, i->RunningOn, running_on);
    AddButton(kPropFilename, i->Filename, filename);
  }
}

}  // namespace ostrel_app
