/*
 * Shows the grammar page's grammar two ways: its formal definition as escaped, preformatted HTML
 * in a text browser, and its rule diagram as a pixmap in a scrollable label. Refresh rebuilds
 * both. The copy and export commands parse the editor text again into a local grammar, so they
 * only read the grammar page. Copy puts the plain or LaTeX definition on the clipboard and
 * confirms. Export asks for a path, writes the file atomically and hands it to open_with_system.
 * Both do nothing unless the grammar page reports a usable grammar.
 */
#include "definition_page.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

#include "common/atomic_file.h"
#include "common/html_escape.h"
#include "grammar/rule_diagram.h"
#include "grammar_page.h"
#include "raster/qpainter_canvas.h"
#include "tarnik_messages.h"

namespace tarnik {

using ludrix::grammar::TGrammar;

namespace {

// The rule diagram drawn on a QPainter canvas, on white.
QPixmap RuleDiagram(const TGrammar& g) {
  // The layout is computed before the canvas has a size, and the image then takes the layout's
  // width and height; the white fill over that whole rectangle comes before drawing, so the pixmap
  // has no unpainted area.
  ludrix::QPainterCanvas canvas;
  const auto layout = ludrix::grammar::LayoutRuleDiagram(canvas, g);
  canvas.SetSize(layout.width, layout.height);
  canvas.brush = ludrix::Brush{ludrix::kWhite, ludrix::BrushStyle::Solid};
  canvas.FillRect(ludrix::TRect{0, 0, layout.width, layout.height});
  ludrix::grammar::DrawRuleDiagram(canvas, layout);
  return QPixmap::fromImage(canvas.Image());
}

}  // namespace

TDefinitionPage::TDefinitionPage(TGrammarPage& grammar, ludrix::Prompter& prompter, const ludrix::TTextTable& texts,
                                 ludrix::ui::FileDialogs& dialogs, QWidget* parent)
    : QWidget(parent), grammar_(grammar), prompter_(prompter), texts_(texts), dialogs_(dialogs) {
  // By default the file goes to the desktop as a local-file URL; openUrl's result is ignored.
  open_with_system = [](const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  };
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  export_label_ = new QLabel("Export Definition:");
  copy_button_ = new QPushButton("Copy to clipboard");
  latex_button_ = new QPushButton("LaTeX Export");
  file_button_ = new QPushButton("Export to file");
  row->addWidget(export_label_);
  row->addWidget(copy_button_);
  row->addWidget(latex_button_);
  row->addWidget(file_button_);
  row->addStretch(1);
  // Both copy buttons share CopyDefinition and differ only in the flag.
  connect(copy_button_, &QPushButton::clicked, this, [this] { CopyDefinition(false); });
  connect(latex_button_, &QPushButton::clicked, this, [this] { CopyDefinition(true); });
  connect(file_button_, &QPushButton::clicked, this, [this] { ExportDefinitionFile(); });
  layout->addLayout(row);
  auto* splitter = new QSplitter(Qt::Horizontal);
  view_ = new QTextBrowser;
  splitter->addWidget(view_);
  auto* scroll = new QScrollArea;
  diagram_ = new QLabel;
  diagram_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  diagram_->setBackgroundRole(QPalette::Base);
  diagram_->setAutoFillBackground(true);
  scroll->setWidget(diagram_);
  scroll->setWidgetResizable(true);
  splitter->addWidget(scroll);
  splitter->setSizes({500, 500});
  layout->addWidget(splitter, 1);
}

void TDefinitionPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  // Only these three widgets take captions from the table; the LaTeX button keeps its built-in
  // caption.
  t.Caption(72, copy_button_);
  t.Caption(73, file_button_);
  t.Caption(74, export_label_);
}

void TDefinitionPage::Refresh() {
  // the definition is built on a copy: building it may tell the prompter
  TGrammar g;
  g.ParseGrammar(grammar_.Text());
  view_->setHtml("<pre>" + QString::fromStdString(ludrix::HtmlEscape(g.FormalDefinition())) + "</pre>");
  // The diagram uses the grammar page's own grammar, not the copy above.
  diagram_->setPixmap(RuleDiagram(grammar_.Grammar()));
}

void TDefinitionPage::CopyDefinition(bool latex) {
  // Without a usable grammar nothing is copied and no message appears.
  if (!grammar_.UsableGrammar()) return;
  TGrammar g;
  g.ParseGrammar(grammar_.Text());
  const std::string text = latex ? g.LatexDefinition() : g.FormalDefinition();
  QApplication::clipboard()->setText(QString::fromStdString(text));
  prompter_.Message(texts_.Text(kGrammarCopied));
}

void TDefinitionPage::ExportDefinitionFile() {
  if (!grammar_.UsableGrammar()) return;
  // proposed_name must be set before this runs, since an empty std::function throws
  // std::bad_function_call when called.
  auto path = dialogs_.AskSaveFile("Textfiles *.txt|*.txt|All Files *.*|*.*", proposed_name("_definition.txt"));
  if (!path) return;
  TGrammar g;
  g.ParseGrammar(grammar_.Text());
  std::string err;
  // On a failed write the error is shown and nothing is opened.
  if (!ludrix::WriteFileAtomically(*path, g.FormalDefinition(), &err)) {
    prompter_.Message(err);
    return;
  }
  // Clearing open_with_system writes the file without opening it.
  if (open_with_system) open_with_system(*path);
}

}  // namespace tarnik
