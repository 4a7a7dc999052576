/*
 * Backs the Language Basics page. Every edit of the alphabet box runs Check, which parses the text
 * with ParseAlphabet; a valid result becomes alphabet_ and one button per symbol. The buttons
 * append symbols to word_. DisplayMore fills the A* list in chunks: WordAt yields digit indices,
 * and EntryText maps them back through alphabet_. Double-clicking an A* entry copies it into L. An
 * "..." copied into L lets L's own Display more continue from that A* index. Entering the alphabet
 * field while a word or A* is in use asks before Clear resets the page.
 */
#include "language_basics_page.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace tarnik {

namespace {

// Strips only spaces and tabs from both ends, and an all-blank string gives the empty string, e.g.
// "  {a} " becomes "{a}".
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The last row of A* while more words can follow; L may also end with it.
const char* const kEllipsis = "...";

}  // namespace

bool ParseAlphabet(const std::string& text, std::vector<std::string>* elements, int* problem, std::string* detail) {
  elements->clear();
  detail->clear();
  const std::string t = Trim(text);
  // The braces are checked after trimming, so "{a" or "a}" fails with 148 before any element is
  // read.
  if (t.size() < 2 || t.front() != '{' || t.back() != '}') {
    *problem = 148;
    return false;
  }
  const std::string inner = t.substr(1, t.size() - 2);
  std::vector<std::string> pieces;
  std::string current;
  bool quoted = false;
  // Commas inside single quotes do not split, and the quotes stay in the piece for now, e.g. "{
  // ',', a }" gives the pieces " ','" and " a ".
  for (char c : inner) {
    if (c == '\'') quoted = !quoted;
    if (c == ',' && !quoted) {
      pieces.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // An odd number of quotes leaves quoted set at the end, which is problem 146.
  if (quoted) {
    *problem = 146;
    return false;
  }
  pieces.push_back(current);
  // "{}" and "{ }" leave one blank piece and are accepted as the empty alphabet, returning true
  // with no elements.
  if (pieces.size() == 1 && Trim(pieces[0]).empty()) return true;  // { }
  for (const auto& piece : pieces) {
    std::string e = Trim(piece);
    // Any other blank piece, as in "{a,,b}" or "{a,}", is problem 147.
    if (e.empty()) {
      *problem = 147;
      return false;
    }
    if (e == "{" || e == "}") {
      *problem = 145;
      return false;
    }
    // Quotes are removed only when the trimmed element both starts and ends with one, so 'a' and a
    // become the same element for the repeat check below.
    if (e.size() >= 2 && e.front() == '\'' && e.back() == '\'') e = e.substr(1, e.size() - 2);
    elements->push_back(e);
  }
  // Each element that appeared earlier is recorded once, in the order of its second appearance,
  // e.g. {a,b,a,a,b} gives a, b.
  std::vector<std::string> repeated;
  for (size_t i = 0; i < elements->size(); ++i) {
    const auto& e = (*elements)[i];
    if (std::find(elements->begin(), elements->begin() + static_cast<long>(i), e) !=
            elements->begin() + static_cast<long>(i) &&
        std::find(repeated.begin(), repeated.end(), e) == repeated.end())
      repeated.push_back(e);
  }
  if (!repeated.empty()) {
    // With a and b repeated, detail becomes "a, b"; Check appends it to the message text.
    for (const auto& r : repeated) *detail += (detail->empty() ? "" : ", ") + r;
    *problem = 149;
    return false;
  }
  return true;
}

// Words of length L take n^L indices in turn, so with n = 2 index 0 is the empty word, 1–2 have
// length 1 and 3–6 have length 2. Returns the empty word for index 0 or an empty alphabet.
std::vector<std::string> WordAt(size_t index, size_t alphabet_size) {
  // returns symbol indices as decimal texts; the caller maps them
  std::vector<std::string> word;
  if (index == 0 || alphabet_size == 0) return word;
  size_t length = 1, count = alphabet_size, rest = index - 1;
  // Subtracts each length's word count until rest is the offset within one length. For index 5 and
  // n = 2, rest goes from 4 to 2, giving length 2 and count 4.
  while (rest >= count) {
    rest -= count;
    ++length;
    count *= alphabet_size;
  }
  word.assign(length, "");
  // Writes rest in base n, most significant digit first. Rest 2 gives "1","0", which is "ba" over
  // {a,b}, after aa, ab.
  for (size_t k = length; k-- > 0;) {
    word[k] = std::to_string(rest % alphabet_size);
    rest /= alphabet_size;
  }
  return word;
}

LanguageBasicsPage::LanguageBasicsPage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent)
    : QWidget(parent), prompter_(prompter), texts_(texts) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  define_label_ = new QLabel("Define an alphabet:");
  row->addWidget(define_label_);
  row->addWidget(new QLabel("A = "));
  alphabet_box_ = new QComboBox;
  alphabet_box_->setEditable(true);
  alphabet_box_->setInsertPolicy(QComboBox::NoInsert);
  alphabet_box_->setMinimumWidth(300);
  alphabet_box_->setEditText("{ a, b }");
  row->addWidget(alphabet_box_, 1);
  layout->addLayout(row);
  // Reruns the check on every keystroke, so the problem label and buttons follow the text as it is
  // typed.
  connect(alphabet_box_, &QComboBox::editTextChanged, this, [this] { Check(); });
  // The filter on the line edit calls EnterAlphabet on focus in and stores the typed text as a
  // combo item on focus out.
  alphabet_box_->lineEdit()->installEventFilter(this);
  characters_label_ = new QLabel("Characters of alphabet (click to build a word):");
  layout->addWidget(characters_label_);
  problem_label_ = new QLabel;
  problem_label_->setStyleSheet("color: #c00000; font-weight: bold;");
  layout->addWidget(problem_label_);
  buttons_ = new QWidget;
  buttons_layout_ = new QGridLayout(buttons_);
  buttons_layout_->setAlignment(Qt::AlignLeft);
  layout->addWidget(buttons_);
  auto* word_row = new QHBoxLayout;
  word_label_ = new QLabel;
  word_label_->setStyleSheet("font-weight: bold;");
  delete_last_ = new QPushButton(QString(QChar(0x232B)));
  delete_last_->setToolTip("Delete last character");
  connect(delete_last_, &QPushButton::clicked, this, [this] { DeleteLast(); });
  word_row->addWidget(new QLabel("w = "));
  word_row->addWidget(word_label_, 1);
  word_row->addWidget(delete_last_);
  layout->addLayout(word_row);
  auto* astar_row = new QHBoxLayout;
  astar_row->addWidget(new QLabel("A* = {"));
  astar_more_ = new QPushButton("Display more");
  connect(astar_more_, &QPushButton::clicked, this, [this] { DisplayMore(); });
  astar_row->addStretch(1);
  astar_row->addWidget(astar_more_);
  layout->addLayout(astar_row);
  astar_ = new QListWidget;
  astar_->setFlow(QListView::LeftToRight);
  astar_->setWrapping(true);
  connect(astar_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { AddToLanguage(astar_->row(item)); });
  layout->addWidget(astar_, 1);
  language_label_ = new QLabel("Language L (doubleclick on items in above lists to add words to L). L = {");
  auto* language_row = new QHBoxLayout;
  language_row->addWidget(language_label_, 1);
  language_more_button_ = new QPushButton("Display more");
  language_delete_ = new QPushButton(QString(QChar(0x2716)));
  connect(language_more_button_, &QPushButton::clicked, this, [this] { LanguageDisplayMore(); });
  // With nothing selected the row is -1, which DeleteFromLanguage ignores.
  connect(language_delete_, &QPushButton::clicked, this, [this] { DeleteFromLanguage(language_->currentRow()); });
  language_row->addWidget(language_more_button_);
  language_row->addWidget(language_delete_);
  layout->addLayout(language_row);
  language_ = new QListWidget;
  language_->setFlow(QListView::LeftToRight);
  language_->setWrapping(true);
  connect(language_, &QListWidget::currentRowChanged, this,
          [this](int row) { language_delete_->setEnabled(row >= 0); });
  layout->addWidget(language_, 1);
  // Builds the buttons for the initial "{ a, b }" before any edit.
  Check();
  WordText();
  word_label_->setText(QString::fromStdString(WordText()));
  delete_last_->setEnabled(false);
  language_more_button_->setEnabled(false);
  language_delete_->setEnabled(false);
}

void LanguageBasicsPage::SetText(int id, const QString& value) {
  if (id == 84) define_label_->setText(value);
  if (id == 85) characters_label_->setText(value);
  // One text serves both Display more buttons.
  if (id == 86) {
    astar_more_->setText(value);
    language_more_button_->setText(value);
  }
  if (id == 87) delete_last_->setToolTip(value);
  if (id == 88) language_label_->setText(value);
}

void LanguageBasicsPage::SetAlphabetText(const std::string& text) {
  alphabet_box_->setEditText(QString::fromStdString(text));
}

void LanguageBasicsPage::Check() {
  std::vector<std::string> elements;
  int problem = 0;
  std::string detail;
  const bool ok = ParseAlphabet(alphabet_box_->currentText().toStdString(), &elements, &problem, &detail);
  QPalette pal = alphabet_box_->palette();
  pal.setColor(QPalette::Text, ok ? Qt::black : QColor(0xC0, 0, 0));
  alphabet_box_->setPalette(pal);
  // On a problem alphabet_ keeps its last valid value, so symbol buttons pressed earlier, A* and L
  // still use it while the text is red.
  if (!ok) {
    problem_ = texts_.Text(problem) + detail;
    problem_label_->setText(QString::fromStdString(problem_));
    problem_label_->show();
    buttons_->hide();
    return;
  }
  problem_.clear();
  problem_label_->hide();
  buttons_->show();
  // Buttons are rebuilt only when the elements differ, so respacing "{a,b}" to "{ a, b }" keeps
  // them.
  if (elements != alphabet_) {
    alphabet_ = elements;
    RebuildButtons();
  }
}

void LanguageBasicsPage::RebuildButtons() {
  // Takes items until the grid is empty, deleting each button and its layout item.
  while (QLayoutItem* item = buttons_layout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (size_t i = 0; i < alphabet_.size(); ++i) {
    auto* b = new QPushButton(" " + QString::fromStdString(alphabet_[i]) + " ");
    b->setFlat(true);
    b->setStyleSheet(
        "QPushButton { background: #E1FFFF; border: 1px solid #7090a0; border-radius: 5px; "
        "font-weight: bold; padding: 2px 6px; }");
    b->setToolTip("'" + QString::fromStdString(alphabet_[i]) + "'");
    // Each button captures its index, which is why a changed alphabet needs new buttons.
    connect(b, &QPushButton::clicked, this, [this, i] { AddSymbol(static_cast<int>(i)); });
    // Sixteen buttons per row; index 17 lands at row 1, column 1.
    buttons_layout_->addWidget(b, static_cast<int>(i / 16), static_cast<int>(i % 16));
  }
}

// Resets the word, A* and L, but keeps alphabet_.
void LanguageBasicsPage::Clear() {
  word_.clear();
  word_label_->setText(QString::fromStdString(WordText()));
  delete_last_->setEnabled(false);
  astar_->clear();
  astar_words_ = 0;
  language_->clear();
  language_more_ = false;
  language_more_button_->setEnabled(false);
}

void LanguageBasicsPage::EnterAlphabet() {
  // L is not checked: its entries only come from A*, so it is empty whenever A* is.
  if (word_.empty() && astar_->count() == 0) return;
  if (prompter_.AskYesNo(texts_.Text(150))) {
    Clear();
  } else {
    astar_->setFocus();
  }
}

bool LanguageBasicsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == alphabet_box_->lineEdit()) {
    if (event->type() == QEvent::FocusIn) EnterAlphabet();
    if (event->type() == QEvent::FocusOut) {
      const QString t = alphabet_box_->currentText();
      if (alphabet_box_->findText(t) < 0) alphabet_box_->addItem(t);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void LanguageBasicsPage::AddSymbol(int index) {
  // Indices outside the current alphabet are ignored.
  if (index < 0 || index >= static_cast<int>(alphabet_.size())) return;
  word_.push_back(alphabet_[static_cast<size_t>(index)]);
  word_label_->setText(QString::fromStdString(WordText()));
  delete_last_->setEnabled(true);
}

void LanguageBasicsPage::DeleteLast() {
  if (word_.empty()) return;
  word_.pop_back();
  word_label_->setText(QString::fromStdString(WordText()));
  delete_last_->setEnabled(!word_.empty());
}

std::string LanguageBasicsPage::WordText() const {
  std::string w;
  for (const auto& s : word_) w += s;
  // The word a, b gives "ab" with |w| = 2; |w| counts symbols, so a multi-character symbol counts
  // as one.
  return "\"" + w + "\"   |w| = " + std::to_string(word_.size());
}

QString LanguageBasicsPage::EntryText(const std::vector<std::string>& word) const {
  std::string w;
  // Each decimal text from WordAt is turned back into an index into alphabet_; the empty word
  // gives "".
  for (const auto& s : word) w += alphabet_[static_cast<size_t>(std::stoul(s))];
  return QString::fromStdString("\"" + w + "\"");
}

void LanguageBasicsPage::DisplayMore() {
  if (alphabet_.empty()) {
    // Over the empty alphabet A* is only the empty word, listed once.
    if (astar_->count() == 0) astar_->addItem("\"\"");
    return;
  }
  const size_t before = static_cast<size_t>(astar_->count());
  if (before > 0) delete astar_->takeItem(astar_->count() - 1);  // the "..."
  // before counts the "..." just removed, so the first click lists 11 words and each later click
  // lists 12; the second click lists words 11 to 22.
  const size_t target = before + 11;
  while (astar_words_ < target) astar_->addItem(EntryText(WordAt(astar_words_++, alphabet_.size())));
  astar_->addItem(kEllipsis);
}

void LanguageBasicsPage::AddToLanguage(int astar_row) {
  if (astar_row < 0 || astar_row >= astar_->count()) return;
  const QString entry = astar_->item(astar_row)->text();
  // Entries already in L are skipped, including a second "...".
  if (!language_->findItems(entry, Qt::MatchExactly).isEmpty()) return;
  if (entry == kEllipsis) {
    // The row of "..." equals the number of A* words listed before it, which is the next unlisted
    // A* index.
    language_next_ = static_cast<size_t>(astar_row);
    language_more_ = true;
    language_more_button_->setEnabled(true);
  }
  // "..." stays last
  const int ellipsis = language_more_ && entry != kEllipsis ? language_->count() - 1 : language_->count();
  language_->insertItem(ellipsis, entry);
}

void LanguageBasicsPage::LanguageDisplayMore() {
  if (!language_more_ || alphabet_.empty()) return;
  // Appends the next 11 A* words before L's "...", skipping any already in L. The index advances
  // by 11 even when words are skipped, and it can run past what A* itself shows.
  for (int k = 0; k < 11; ++k) {
    const QString entry = EntryText(WordAt(language_next_ + static_cast<size_t>(k), alphabet_.size()));
    if (language_->findItems(entry, Qt::MatchExactly).isEmpty()) language_->insertItem(language_->count() - 1, entry);
  }
  language_next_ += 11;
}

void LanguageBasicsPage::DeleteFromLanguage(int row) {
  if (row < 0 || row >= language_->count()) return;
  // Removing "..." ends L's continuation and disables its Display more.
  if (language_->item(row)->text() == kEllipsis) {
    language_more_ = false;
    language_more_button_->setEnabled(false);
  }
  delete language_->takeItem(row);
}

// The texts include the trailing "..." when it is listed.
QStringList LanguageBasicsPage::AStar() const {
  QStringList out;
  for (int i = 0; i < astar_->count(); ++i) out << astar_->item(i)->text();
  return out;
}

QStringList LanguageBasicsPage::Language() const {
  QStringList out;
  for (int i = 0; i < language_->count(); ++i) out << language_->item(i)->text();
  return out;
}

}  // namespace tarnik
