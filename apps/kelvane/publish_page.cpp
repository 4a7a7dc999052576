// The Publish Automaton page.  The document shown is the very file the
// page writes to the work folder, pictures beside it, so what the user
// sees is what "Export as HTML" saves.  The view is reloaded from the file
// each time: the pictures change with the automaton while their names
// stay the same, so the cached images are dropped first.
#include "publish_page.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "automaton_exports.h"
#include "common/work_folder.h"

namespace kelvane {

PublishPage::PublishPage(AutomatonExports& exports, QWidget* parent) : QWidget(parent), exports_(exports) {
  setObjectName("PublishPage");
  auto* layout = new QHBoxLayout(this);
  auto* commands = new QVBoxLayout;
  settings_label_ = new QLabel("Edit Publish settings:");
  font_button_ = new QPushButton("Change Font");
  font_button_->setObjectName("ChangeFontButton");
  graph_button_ = new QPushButton("Export Graph ...");
  definition_button_ = new QPushButton("Export Definition ...");
  table_button_ = new QPushButton("Export Transitions ...");
  html_button_ = new QPushButton("Export as HTML");
  commands->addWidget(settings_label_);
  for (QPushButton* b : {font_button_, graph_button_, definition_button_, table_button_, html_button_})
    commands->addWidget(b);
  commands->addStretch();
  layout->addLayout(commands);
  auto* right = new QVBoxLayout;
  view_label_ = new QLabel("HTML Publish:");
  view_ = new QTextBrowser;
  view_->setObjectName("PublishView");
  view_->setOpenLinks(false);
  right->addWidget(view_label_);
  right->addWidget(view_, 1);
  layout->addLayout(right, 1);
  connect(font_button_, &QPushButton::clicked, this, [this] {
    if (change_font) change_font();
  });
  connect(graph_button_, &QPushButton::clicked, this, [this] {
    if (open_export_window) open_export_window(0);
  });
  connect(definition_button_, &QPushButton::clicked, this, [this] {
    if (open_export_window) open_export_window(1);
  });
  connect(table_button_, &QPushButton::clicked, this, [this] {
    if (open_export_window) open_export_window(2);
  });
  connect(html_button_, &QPushButton::clicked, this, [this] { exports_.ExportHtmlAs(); });
}

void PublishPage::Rebuild() {
  document_file_ = ludrix::FindWorkFolder() + "Kelvane.html";
  // The pictures of an earlier automaton go first: one the export leaves
  // out (too large for an image) must not show the old one in its place.
  for (const char* picture : {"1.jpg", "2.jpg", "3.jpg", "1.gif", "2.gif", "3.gif"})
    QFile::remove(QString::fromStdString(document_file_ + picture));
  if (!exports_.WriteHtmlPage(document_file_, false)) {
    // the old page is not this automaton's either
    view_->clear();
    return;
  }
  view_->clear();
  view_->clearHistory();
  // A new document object drops the pictures cached under the same names.
  // setDocument itself deletes a replaced document that is the view's
  // child; the guarded pointer tells whether it is still there to free.
  QPointer<QTextDocument> old = view_->document();
  view_->setDocument(new QTextDocument(view_));
  if (old && old->parent() == view_) old->deleteLater();
  view_->setSource(QUrl::fromLocalFile(QString::fromStdString(document_file_)));
  view_->reload();
}

}  // namespace kelvane
