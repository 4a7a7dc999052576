/*
 * Colours the grammar editor through QScintilla's custom lexer interface. styleText widens the
 * requested range to whole lines, and LineStyles gives one style per byte. Which words count as
 * nonterminals depends on the set SetNonterminals stored last. That set must therefore be updated
 * before a restyle, or rule names keep their old colouring.
 */
#include "grammar_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>

namespace tarnik {

GrammarLexer::GrammarLexer(QObject* parent) : QsciLexerCustom(parent) {
  QFont mono("Monospace", 10);
  mono.setStyleHint(QFont::TypeWriter);
  setDefaultFont(mono);
  // Every style gets the same monospace font first. Nonterminals, operators and the empty word
  // then turn bold, and comments turn italic.
  for (int s = kDefault; s <= kComment; ++s) setFont(mono, s);
  QFont bold = mono;
  bold.setBold(true);
  setColor(QColor(0x20, 0x20, 0x20), kDefault);
  setColor(QColor(0xB0, 0x00, 0x00), kNonterminal);
  setFont(bold, kNonterminal);
  setColor(QColor(0x00, 0x00, 0xB0), kTerminal);
  setColor(QColor(0x00, 0x70, 0x00), kOperator);
  setFont(bold, kOperator);
  setColor(QColor(0x80, 0x00, 0x80), kEpsilon);
  setFont(bold, kEpsilon);
  setColor(QColor(0x80, 0x80, 0x80), kComment);
  QFont italic = mono;
  italic.setItalic(true);
  setFont(italic, kComment);
}

QString GrammarLexer::description(int style) const {
  switch (style) {
    case kDefault: return "Default";
    case kNonterminal: return "Nonterminal";
    case kTerminal: return "Terminal";
    case kOperator: return "Operator";
    case kEpsilon: return "Empty word";
    case kComment: return "Comment";
  }
  // Any other style number has no description.
  return {};
}

// An equal set changes nothing and returns false, so the caller can skip a full recolor.
bool GrammarLexer::SetNonterminals(std::set<std::string> names) {
  if (names == nonterminals_) return false;
  nonterminals_ = std::move(names);
  return true;
}

// A line that starts with '%' is a comment in full. Otherwise blanks keep the default style, and a
// quoted text runs to the next quote not preceded by a backslash, or to the line end when
// unclosed. A word ends at a blank, a quote, "|" or "->", so "A->b" styles A as a nonterminal if A
// is a rule name, "->" as an operator and b as a terminal.
std::string GrammarLexer::LineStyles(const std::string& line) const {
  std::string styles(line.size(), static_cast<char>(kDefault));
  if (!line.empty() && line[0] == '%') return std::string(line.size(), static_cast<char>(kComment));
  size_t i = 0;
  auto mark = [&](size_t from, size_t to, Style s) {
    for (size_t k = from; k < to; ++k) styles[k] = static_cast<char>(s);
  };
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == '\'') {
      size_t k = i + 1;
      while (k < line.size() && !(line[k] == '\'' && line[k - 1] != '\\')) ++k;
      size_t end = k < line.size() ? k + 1 : k;
      mark(i, end, kTerminal);
      i = end;
    } else if (c == '|') {
      mark(i, i + 1, kOperator);
      ++i;
    } else if (line.compare(i, 2, "->") == 0) {
      mark(i, i + 2, kOperator);
      i += 2;
    } else {
      size_t k = i;
      while (k < line.size() && line[k] != ' ' && line[k] != '\t' && line[k] != '\'' && line[k] != '|' &&
             line[k] != '\r' && line[k] != '\n' && line.compare(k, 2, "->") != 0)
        ++k;
      const std::string word = line.substr(i, k - i);
      // EPSILON is tested before the rule names, so it keeps the empty-word style even if a rule
      // were named so.
      mark(i, k, word == "EPSILON" ? kEpsilon : nonterminals_.count(word) ? kNonterminal : kTerminal);
      i = k;
    }
  }
  return styles;
}

// Styling runs from the start of the first touched line to the start of the line after the last
// one, or to the text's end. A line is therefore never styled in part.
void GrammarLexer::styleText(int start, int end) {
  QsciScintilla* ed = editor();
  if (!ed || end <= start) return;
  int first_line, last_line, index;
  ed->lineIndexFromPosition(start, &first_line, &index);
  ed->lineIndexFromPosition(end, &last_line, &index);
  const int from = ed->positionFromLineIndex(first_line, 0);
  const int to = last_line + 1 < ed->lines() ? ed->positionFromLineIndex(last_line + 1, 0) : ed->length();
  const QByteArray bytes = ed->bytes(from, to);
  // bytes() ends with a terminating zero
  std::string text(bytes.constData(), static_cast<size_t>(std::max(0, to - from)));
  // After startStyling, the setStyling calls must together cover exactly to - from bytes. Each
  // line, its line feed included, gets one style per byte from LineStyles, which keeps that count.
  startStyling(from);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    size_t stop = nl == std::string::npos ? text.size() : nl + 1;
    const std::string styles = LineStyles(text.substr(pos, stop - pos));
    // runs of one style become one setStyling call
    size_t k = 0;
    while (k < styles.size()) {
      size_t m = k;
      while (m < styles.size() && styles[m] == styles[k]) ++m;
      setStyling(static_cast<int>(m - k), styles[k]);
      k = m;
    }
    pos = stop;
  }
}

}  // namespace tarnik
