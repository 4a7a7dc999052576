/*
 * Builds the language dialog over the diagram's language table and keeps the table, its marked row
 * and an edit panel in step. Fill rebuilds the rows from d_.Languages and stores each entry's
 * index in the row, so the mark survives sorting by label. StartNew and StartEdit set editing_ and
 * edited_ before showing the panel, and Create reads them to either overwrite the edited entry or
 * append a new one; both paths call the diagram's Changed and refill. Choose hides the window
 * before it calls chosen.
 */
#include "language_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ostrel/run_parameters.h"
#include "ostrel_texts.h"
#include "ui/text_targets.h"

namespace ostrel_app {

using namespace ludrix::ostrel;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The panel starts hidden. A double click and "Select this Language" both go through Choose, and
// Cancel only hides, which reaches the owner through hideEvent.
LanguageWindow::LanguageWindow(TDiagram& diagram, QWidget* parent) : QDialog(parent), d_(diagram) {
  setObjectName("LanguageWindow");
  setWindowTitle("Language");
  auto* column = new QVBoxLayout(this);
  list_ = new QTreeWidget;
  list_->setHeaderLabels({"Label", "Language", "Extension"});
  list_->setRootIsDecorated(false);
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });
  column->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  select_ = new QPushButton("Select this Language");
  new_ = new QPushButton("New");
  edit_ = new QPushButton("Edit");
  cancel_ = new QPushButton("Cancel");
  for (QPushButton* b : {select_, new_, edit_, cancel_}) buttons->addWidget(b);
  connect(select_, &QPushButton::clicked, this, [this] { Choose(); });
  connect(new_, &QPushButton::clicked, this, [this] { StartNew(); });
  connect(edit_, &QPushButton::clicked, this, [this] { StartEdit(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { hide(); });
  column->addLayout(buttons);
  panel_ = new QWidget;
  auto* form = new QFormLayout(panel_);
  name_ = new QLineEdit;
  label_ = new QLineEdit;
  extension_ = new QLineEdit;
  form->addRow(new QLabel("Language Name:"), name_);
  form->addRow(new QLabel("Language Label:"), label_);
  form->addRow(new QLabel("Language default file Extension:"), extension_);
  create_ = new QPushButton("OK");
  panel_cancel_ = new QPushButton("Cancel");
  auto* row = new QHBoxLayout;
  row->addWidget(create_);
  row->addWidget(panel_cancel_);
  form->addRow(row);
  connect(create_, &QPushButton::clicked, this, [this] { Create(); });
  connect(panel_cancel_, &QPushButton::clicked, this, [this] { panel_->hide(); });
  column->addWidget(panel_);
  panel_->hide();
  resize(460, 420);
}

void LanguageWindow::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Property(kLanguageCaption, this, "windowTitle");
  // The column indexes 0, 1 and 2 follow the order given to setHeaderLabels: label, language name,
  // extension.
  t.Custom(kLanguageColumnLabel, [this](const QString& v) { list_->headerItem()->setText(0, v); });
  t.Custom(kLanguageColumnName, [this](const QString& v) { list_->headerItem()->setText(1, v); });
  t.Custom(kLanguageColumnExtension, [this](const QString& v) { list_->headerItem()->setText(2, v); });
  t.Caption(kLanguageSelect, select_);
  t.Caption(kLanguageNew, new_);
  t.Caption(kLanguageEdit, edit_);
  t.Caption(kCancel, cancel_);
  t.Caption(kCancel, panel_cancel_);
  t.Caption(kLanguageCreate, create_);
  // The cast relies on panel_'s layout being the QFormLayout made in the constructor;
  // labelForField returns the QLabel added in the same row as each field.
  auto* form = static_cast<QFormLayout*>(panel_->layout());
  t.Caption(kLanguageNameLabel, form->labelForField(name_));
  t.Caption(kLanguageLabelLabel, form->labelForField(label_));
  t.Caption(kLanguageExtensionLabel, form->labelForField(extension_));
}

void LanguageWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Runs after the base handler on every hide, whether from Choose, either Cancel or closing the
  // window.
  if (hidden) hidden();
}

void LanguageWindow::Fill(LanguageIndex mark) {
  list_->clear();
  // Column 0 keeps the entry's index because sorting moves rows: with entries 0 labelled "J" and 1
  // labelled "A", row 0 after sorting holds entry 1.
  for (int i = 0; i < static_cast<int>(d_.Languages.size()); ++i) {
    const ALanguage& l = d_.Languages[static_cast<size_t>(i)];
    auto* item = new QTreeWidgetItem({Q(l.Label), Q(l.Name), Q(l.DefaultExtension)});
    item->setData(0, Qt::UserRole, i);
    list_->addTopLevelItem(item);
  }
  list_->sortItems(0, Qt::AscendingOrder);
  for (int row = 0; row < list_->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    // The loop does not stop early, but indexes are unique, so at most one row matches; a mark of
    // -1 marks nothing.
    if (item->data(0, Qt::UserRole).toInt() == mark) list_->setCurrentItem(item);
  }
}

void LanguageWindow::Open(LanguageIndex current) {
  panel_->hide();
  Fill(current);
  show();
  raise();
}

LanguageIndex LanguageWindow::SelectedLanguage() const {
  QTreeWidgetItem* item = list_->currentItem();
  // The entry is found again by the name in column 1 rather than by the stored index, so entries
  // sharing a name resolve to whatever FindLanguage returns for it.
  return item ? d_.FindLanguage(item->text(1).toStdString()) : -1;
}

void LanguageWindow::SelectName(const std::string& name) {
  // Only an exact match in the name column counts; with several matches the first is taken, and
  // with none the selection stays.
  const auto found = list_->findItems(Q(name), Qt::MatchExactly, 1);
  if (!found.isEmpty()) list_->setCurrentItem(found.first());
}

void LanguageWindow::Choose() {
  const LanguageIndex l = SelectedLanguage();
  // With nothing selected the window stays open and chosen is not called.
  if (l < 0) return;
  hide();
  if (chosen) chosen(l);
}

void LanguageWindow::StartNew() {
  editing_ = false;
  SetPanel("", "", ".txt");
  panel_->show();
}

void LanguageWindow::StartEdit() {
  edited_ = SelectedLanguage();
  // Without a selection the panel stays hidden and editing_ keeps its earlier value.
  if (edited_ < 0) return;
  editing_ = true;
  const ALanguage& l = d_.Language(edited_);
  SetPanel(Q(l.Name), Q(l.Label), Q(l.DefaultExtension));
  panel_->show();
}

void LanguageWindow::SetPanel(const QString& name, const QString& label, const QString& extension) {
  name_->setText(name);
  label_->setText(label);
  extension_->setText(extension);
}

void LanguageWindow::Create() {
  const std::string name = name_->text().toStdString(), label = label_->text().toStdString();
  const std::string extension = NormaliseExtension(extension_->text().toStdString());
  panel_->hide();
  if (editing_) {
    // edited_ is checked against the current table size; an index outside it drops the edit
    // without a message.
    if (edited_ < 0 || edited_ >= static_cast<int>(d_.Languages.size())) return;
    ALanguage& l = d_.Languages[static_cast<size_t>(edited_)];
    l = {name, label, extension};
    d_.Changed();
    Fill(edited_);
    return;
  }
  // A new entry needs a name. Once added, it is marked and passed to Choose, so creating a
  // language also hands it to the owner and closes the window.
  if (name.empty()) return;
  const LanguageIndex l = d_.AddLanguage(name, label, extension);
  d_.Changed();
  Fill(l);
  Choose();
}

}  // namespace ostrel_app
