// Highlighting is formatting, no edit the user could take back, so it is
// never recorded in the text's undo history; and a key typed into a long
// text matches again only the paragraphs it changed (no symbol holds a
// line break, so no match crosses one).
#include "simulation_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "common/atomic_file.h"
#include "pattern_text.h"
#include "sorvel_document.h"
#include "sorvel_messages.h"

namespace sorvel {

// Builds the command row and the text field, then binds the field to the document's simulation
// text through Refresh. The event filter lets a key release match again what was typed. Rich text
// is refused, so pasted formatting does not mix with the highlight.
TSimulationPage::TSimulationPage(SorvelDocument& document, ludrix::Prompter& prompter, ludrix::ui::FileDialogs& dialogs,
                                 const ludrix::TTextTable& texts, QWidget* navigation, QWidget* parent)
    : QWidget(parent), document_(document), prompter_(prompter), dialogs_(dialogs), texts_(texts) {
  auto* layout = new QVBoxLayout(this);
  auto* commands = new QHBoxLayout;
  load_label_ = new QLabel("Load:");
  load_ = new QPushButton("Load Input File");
  edit_label_ = new QLabel("Edit:");
  replace_ = new QPushButton("Replace all with ...");
  keep_ = new QPushButton("Only keep matched");
  back_ = new QPushButton("back to last version");
  back_->setEnabled(false);
  commands->addWidget(load_label_);
  commands->addWidget(load_);
  commands->addSpacing(20);
  commands->addWidget(edit_label_);
  commands->addWidget(replace_);
  commands->addWidget(keep_);
  commands->addWidget(back_);
  commands->addStretch();
  layout->addLayout(commands);
  input_label_ = new QLabel("Type in or load your input here:");
  layout->addWidget(input_label_);
  edit_ = new QTextEdit;
  edit_->setObjectName("SimulationText");
  edit_->setAcceptRichText(false);
  edit_->installEventFilter(this);
  layout->addWidget(edit_, 1);
  layout->addWidget(navigation);
  Refresh();

  connect(load_, &QPushButton::clicked, this, [this] { LoadInputFile(); });
  connect(replace_, &QPushButton::clicked, this, [this] { ReplaceAll(); });
  connect(keep_, &QPushButton::clicked, this, [this] { KeepMatched(); });
  connect(back_, &QPushButton::clicked, this, [this] { BackToLastVersion(); });
}

TSimulationPage::~TSimulationPage() { edit_->removeEventFilter(this); }

// After this the document's changes no longer mark dirty ranges here, and the field stops showing
// that text.
void TSimulationPage::Detach() {
  if (watched_) disconnect(watched_, nullptr, this, nullptr);
  edit_->setDocument(nullptr);
}

void TSimulationPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Caption(90, load_label_);
  t.Caption(91, edit_label_);
  t.Caption(92, load_);
  t.Caption(93, replace_);
  t.Caption(94, keep_);
  t.Caption(95, back_);
  t.Caption(96, input_label_);
}

// The back button follows the document every time. The rest runs only when the document holds
// another text object than the field shows. The font is carried over, and the dirty range is
// dropped because its positions belonged to the old text.
void TSimulationPage::Refresh() {
  back_->setEnabled(document_.HasLastVersion());
  QTextDocument* text = document_.Simulation();
  if (edit_->document() == text) return;
  if (watched_) disconnect(watched_, nullptr, this, nullptr);
  text->setDefaultFont(edit_->document()->defaultFont());
  edit_->setDocument(text);
  WatchDocument();
  dirty_from_ = dirty_to_ = -1;
}

// Collects the changed range as a union: one character typed at 10 and then two at 4 give from 4
// to max(11, 6) = 11. The format changes HighlightRange makes are skipped through highlighting_.
void TSimulationPage::WatchDocument() {
  watched_ = edit_->document();
  connect(edit_->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
    if (highlighting_) return;
    dirty_from_ = dirty_from_ < 0 ? position : std::min(dirty_from_, position);
    dirty_to_ = std::max(dirty_to_, position + added);
  });
}

QString TSimulationPage::Pattern() const { return SearchPattern(document_.Normalised(), document_.Alphabet()); }

// Matching runs again only on a key release after a change. The event is always passed on, so the
// field still gets it.
bool TSimulationPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyRelease && dirty_from_ >= 0) {
    HighlightRange(dirty_from_, dirty_to_);
    dirty_from_ = -1;
    dirty_to_ = -1;
  }
  return QWidget::eventFilter(watched, event);
}

void TSimulationPage::Highlight() {
  HighlightRange(0, edit_->document()->characterCount());
  // what was typed before is matched now
  dirty_from_ = -1;
  dirty_to_ = -1;
}

void TSimulationPage::HighlightRange(int from, int to) {
  QTextDocument* document = edit_->document();
  // recorded, a megabyte of highlighted text would fill the undo stack at every key
  document->setUndoRedoEnabled(false);
  // The range is widened to whole paragraphs, since no match crosses one. characterCount counts a
  // final separator, so the last position is one less.
  QTextBlock first = document->findBlock(std::max(0, from));
  QTextBlock last = document->findBlock(std::max(0, std::min(to, document->characterCount() - 1)));
  if (!first.isValid()) return;
  if (!last.isValid()) last = document->lastBlock();
  const int start = first.position();
  const int end = last.position() + last.length() - 1;  // without the last paragraph's separator
  highlighting_ = true;
  // The modified flag and the user's cursor are put back afterwards, so highlighting neither marks
  // the text changed nor moves the selection.
  const bool modified = document->isModified();
  QTextCursor keep = edit_->textCursor();
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  // The whole range is first reset to plain black, so text that no longer matches loses its old
  // highlight. Only then are the matches made bold and blue.
  QTextCharFormat plain;
  plain.setForeground(Qt::black);
  plain.setFontWeight(QFont::Normal);
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(plain);
  QTextCharFormat matched;
  matched.setForeground(Qt::blue);
  matched.setFontWeight(QFont::Bold);
  const QString text = cursor.selectedText();  // paragraph separators as U+2029
  // Each paragraph separator is one unit in both the selection and the document, so an offset in
  // text maps back as start plus that offset.
  for (const auto& [at, length] : FindMatches(Pattern(), text)) {
    cursor.setPosition(start + at);
    cursor.setPosition(start + at + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(matched);
  }
  cursor.endEditBlock();
  edit_->setTextCursor(keep);
  document->setModified(modified);
  highlighting_ = false;
}

// Nothing happens without the asking callback, on a cancelled question or on an empty answer.
// Refresh then takes up the text object the document may now hold, and the whole text is matched
// again.
void TSimulationPage::ReplaceAll() {
  if (!ask_text) return;
  std::optional<std::string> value = ask_text(texts_.Text(kReplaceWith), texts_.Text(kValue), "");
  if (!value || value->empty()) return;
  document_.ReplaceSimulation(ReplaceMatches(Pattern(), edit_->toPlainText(), QString::fromStdString(*value)));
  Refresh();
  Highlight();
}

// With no match at all, the text becomes empty.
void TSimulationPage::KeepMatched() {
  document_.ReplaceSimulation(sorvel::KeepMatched(Pattern(), edit_->toPlainText()));
  Refresh();
  Highlight();
}

// Refresh shows the restored text; it is not matched again here.
void TSimulationPage::BackToLastVersion() {
  document_.RestoreLastVersion();
  Refresh();
}

bool TSimulationPage::BackEnabled() const { return back_->isEnabled(); }

// A file that cannot be read leaves the text as it is and shows the error. Otherwise the contents
// are read as UTF-8, set straight into the field's current text and matched as a whole.
void TSimulationPage::LoadInputFile() {
  std::optional<std::string> path = dialogs_.AskOpenFile("All Files *.*|*.*");
  if (!path) return;
  std::string contents, err;
  if (!ludrix::ReadWholeFile(*path, &contents, &err)) {
    prompter_.Message(err);
    return;
  }
  edit_->setPlainText(QString::fromUtf8(contents.data(), static_cast<int>(contents.size())));
  Highlight();
}

}  // namespace sorvel
