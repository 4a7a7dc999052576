// The "Output Log" page: the upper log ("Output Log" for LL(1),
// "Statements" for LALR(1)) and the lower "YACC Output", shown only for
// LALR(1).  Both turn red when a translation fails.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QSplitter;

namespace quenby {

class OutputLogPage : public QWidget {
  Q_OBJECT
 public:
  explicit OutputLogPage(QWidget* parent = nullptr);
  void SetParserType(bool lalr, const QString& upper_caption, const QString& yacc_caption);
  void Clear();
  void AppendUpper(const std::vector<std::string>& lines);
  void AppendLower(const std::vector<std::string>& lines);
  // Text that arrives in pieces: complete lines are shown at once.
  void AppendLowerText(const QString& text);
  void SetRed(bool red);
  bool Red() const { return red_; }
  QPlainTextEdit* Upper() const { return upper_; }
  QPlainTextEdit* Lower() const { return lower_; }
  bool LowerShown() const;

 private:
  QLabel* upper_caption_ = nullptr;
  QLabel* lower_caption_ = nullptr;
  QPlainTextEdit* upper_ = nullptr;
  QPlainTextEdit* lower_ = nullptr;
  QWidget* lower_panel_ = nullptr;
  bool red_ = false;
};

}  // namespace quenby
