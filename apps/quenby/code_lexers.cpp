/*
 * Colours the code panels by the project's code type. MakeCodeLexer maps the type name to a
 * QScintilla lexer, and Scheme gets SchemeLexer. QScintilla calls SchemeLexer::styleText with the
 * range to colour. It scans that range into runs and styles each run by its first character:
 * comment, string, number, special form or default.
 */
#include "code_lexers.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercustom.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>
#include <QSet>

namespace quenby {
namespace {

// Styles: 0 default, 1 comment, 2 string, 3 number, 4 special form.
class SchemeLexer : public QsciLexerCustom {
 public:
  explicit SchemeLexer(QObject* parent) : QsciLexerCustom(parent) {
    setDefaultFont(QFont("DejaVu Sans Mono", 10));
    setColor(QColor(0, 128, 0), 1);
    setColor(QColor(160, 32, 32), 2);
    setColor(QColor(0, 0, 200), 3);
    setColor(QColor(0, 0, 128), 4);
    QFont bold("DejaVu Sans Mono", 10);
    bold.setBold(true);
    setFont(bold, 4);
  }
  const char* language() const override { return "Scheme"; }
  QString description(int style) const override {
    static const char* const kNames[] = {"Default", "Comment", "String", "Number", "Keyword"};
    return style >= 0 && style < 5 ? kNames[style] : QString();
  }
  // Each pass of the loop styles one run from i up to j. Any character that starts none of the
  // listed runs, such as a bracket or a space, becomes a one-character run of style 0.
  void styleText(int start, int end) override {
    if (!editor()) return;
    // Styling restarts at the line's start, so strings and comments that
    // began before start are seen whole.
    start = static_cast<int>(editor()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                     editor()->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                                             start)));
    QByteArray text(end - start, '\0');
    editor()->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, text.data());
    static const QSet<QByteArray> kForms = {"define", "lambda", "let", "let*", "letrec", "set!",  "if", "cond",
                                            "else",   "begin",  "and", "or",   "case",   "quote", "do"};
    startStyling(start);
    int i = 0;
    const int n = text.size();
    while (i < n) {
      const char ch = text[i];
      int j = i + 1, style = 0;
      if (ch == ';') {
        while (j < n && text[j] != '\n') ++j;
        style = 1;
      } else if (ch == '"') {
        while (j < n && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
        // Takes in the closing quote. An unterminated string runs to the end of the range.
        j = std::min(j + 1, n);
        style = 2;
      } else if (std::isdigit(static_cast<unsigned char>(ch))) {
        while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        style = 3;
      } else if (std::isalpha(static_cast<unsigned char>(ch))) {
        while (j < n && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != '(' && text[j] != ')') ++j;
        style = kForms.contains(text.mid(i, j - i)) ? 4 : 0;
      }
      setStyling(j - i, style);
      i = j;
    }
  }
};

}  // namespace

// The caller owns the returned lexer through parent. Any unknown type, including an empty one,
// gets the Java lexer.
QsciLexer* MakeCodeLexer(const std::string& code_type, QObject* parent) {
  QsciLexer* lexer = nullptr;
  if (code_type == "Scheme") {
    lexer = new SchemeLexer(parent);
  } else if (code_type == "Delphi") {
    lexer = new QsciLexerPascal(parent);
  } else if (code_type == "C#") {
    lexer = new QsciLexerCPP(parent);
  } else {
    lexer = new QsciLexerJava(parent);
  }
  // Overrides the whole lexer's font, so the bold font that SchemeLexer gives style 4 is replaced
  // here by the plain monospaced one.
  lexer->setDefaultFont(QFont("DejaVu Sans Mono", 10));
  lexer->setFont(QFont("DejaVu Sans Mono", 10));
  return lexer;
}

}  // namespace quenby
