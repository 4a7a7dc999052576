// The "Language Basics" page: an alphabet A typed as a set, words built
// from its symbols, the start of A* listed by length and alphabet order,
// and a language L picked from it.  The set notation is checked on every
// change; the first problem replaces the symbol buttons.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/text_table.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;

namespace tarnik {

// Reads "{ a, b, 'c' }" into its elements.  On a problem returns false with
// *problem the message identifier (145 to 149) and *detail the repeated
// elements for 149.
bool ParseAlphabet(const std::string& text, std::vector<std::string>* elements, int* problem, std::string* detail);

// The entry at index of A* in breadth-first order: the empty word, then
// every word of length 1, 2, ... in alphabet order.
std::vector<std::string> WordAt(size_t index, size_t alphabet_size);

class LanguageBasicsPage : public QWidget {
  Q_OBJECT

 public:
  LanguageBasicsPage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent = nullptr);

  void SetAlphabetText(const std::string& text);
  // The message shown in place of the buttons ("" when the alphabet is valid).
  std::string Problem() const { return problem_; }
  const std::vector<std::string>& Alphabet() const { return alphabet_; }
  void AddSymbol(int index);
  void DeleteLast();
  std::string WordText() const;
  void DisplayMore();
  void AddToLanguage(int astar_row);
  void LanguageDisplayMore();
  void DeleteFromLanguage(int row);
  QStringList AStar() const;
  QStringList Language() const;
  // Entering the alphabet field once it is in use asks before clearing.
  void EnterAlphabet();

  // 84 to 88: the captions of the page.
  void SetText(int id, const QString& value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Check();
  void RebuildButtons();
  QString EntryText(const std::vector<std::string>& word) const;
  void Clear();

  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;
  std::vector<std::string> alphabet_;
  std::string problem_;
  std::vector<std::string> word_;
  size_t astar_words_ = 0;    // words listed in A* (then "...")
  size_t language_next_ = 0;  // the next A* index L's "Display more" appends
  bool language_more_ = false;

  QLabel* define_label_ = nullptr;
  QComboBox* alphabet_box_ = nullptr;
  QLabel* characters_label_ = nullptr;
  QLabel* problem_label_ = nullptr;
  QWidget* buttons_ = nullptr;
  QGridLayout* buttons_layout_ = nullptr;
  QLabel* word_label_ = nullptr;
  QPushButton* delete_last_ = nullptr;
  QListWidget* astar_ = nullptr;
  QPushButton* astar_more_ = nullptr;
  QLabel* language_label_ = nullptr;
  QListWidget* language_ = nullptr;
  QPushButton* language_more_button_ = nullptr;
  QPushButton* language_delete_ = nullptr;
};

}  // namespace tarnik
