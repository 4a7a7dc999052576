// The texts of the grammar checks, and where in the grammar text a check's
// finding lies.  The reader joins the text into one line before it reads,
// so the rules keep no line numbers; the lines are found again in the text
// by the symbol the finding names, as a word outside comments.
#include "grammar/grammar_status.h"

#include "grammar/grammar.h"

namespace ludrix::grammar {

// Builds the message by joining the pieces around subject for the ids that name a symbol or rule;
// kText hands its own texts piece to the nested text status. The return after the switch is
// reached only for an id outside the listed enumerators.
std::string GrammarStatus::Text(const GrammarMessageTexts& texts) const {
  switch (id) {
    case GrammarMessage::kNone: return {};
    case GrammarMessage::kNoStartSymbol: return texts.no_start_symbol;
    case GrammarMessage::kNeverDefined: return texts.warning_symbol + subject + texts.never_defined;
    case GrammarMessage::kNeverUsed: return texts.warning_symbol + subject + texts.never_used;
    case GrammarMessage::kUndefinedCharacters: return texts.undefined_characters;
    case GrammarMessage::kNotRegular: return texts.rule + subject + texts.not_regular;
    case GrammarMessage::kWrongSide: return texts.rule + subject + texts.wrong_side;
    case GrammarMessage::kText: return text.Text(texts.text);
  }
  return {};
}

std::vector<int> StatusLines(const std::string& text, const GrammarStatus& status) {
  if (status.id == GrammarMessage::kNeverDefined) return SymbolLines(text, status.subject, false);
  if (status.id == GrammarMessage::kNeverUsed) return SymbolLines(text, status.subject, true);
  if (status.id == GrammarMessage::kText && status.text.line > 0) return {status.text.line - 1};
  return {};
}

// Lines are counted over the whole text, "%" lines included, so the numbers match the text as
// given even though comment lines are skipped in the search.
std::vector<int> SymbolLines(const std::string& text, const std::string& symbol, bool definition_only) {
  std::vector<int> out;
  if (symbol.empty()) return out;
  int line = 0;
  size_t pos = 0;
  // The test is <= so a text ending in a line feed still reads its empty last line before the npos
  // break ends the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string l = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    if (l.empty() || l[0] != '%') {
      // A word edge is the line end, a blank, a tab, "|", a quote, a carriage return or the start
      // of "->"; in "S->A|b" the A at 3 follows "->" and meets "|".
      auto boundary = [&l](size_t i) {
        return i >= l.size() || l[i] == ' ' || l[i] == '\t' || l[i] == '|' || l[i] == '\'' || l[i] == '\r' ||
               l.compare(i, 2, "->") == 0;
      };
      for (size_t i = l.find(symbol); i != std::string::npos; i = l.find(symbol, i + 1)) {
        bool before = i == 0 || boundary(i - 1) || (i >= 2 && l.compare(i - 2, 2, "->") == 0);
        if (!before || !boundary(i + symbol.size())) continue;
        if (definition_only) {
          // Only a name followed by "->" after blanks counts: in "A -> b" the A at 0 finds "->" at
          // 2.
          size_t after = l.find_first_not_of(" \t", i + symbol.size());
          if (after == std::string::npos || l.compare(after, 2, "->") != 0) continue;
        }
        out.push_back(line);
        // Each line is recorded at most once, however often the symbol stands on it.
        break;
      }
    }
    if (nl == std::string::npos) break;
    pos = nl + 1;
    ++line;
  }
  return out;
}

// The checks that speak in strings: the status's English text.

bool TGrammar::Validate(std::string* err, std::vector<std::string>* warnings) {
  GrammarStatus status;
  std::vector<GrammarStatus> found;
  // The English text is written to err only when validation fails.
  const bool ok = Validate(err ? &status : nullptr, warnings ? &found : nullptr);
  if (err && !ok) *err = status.Text();
  if (warnings)
    for (const GrammarStatus& w : found) warnings->push_back(w.Text());
  return ok;
}

bool TGrammar::CheckRegular(std::string* err) {
  GrammarStatus status;
  const bool ok = CheckRegular(&status);
  if (err && !ok) *err = status.Text();
  return ok;
}

bool TGrammar::TokenizeInput(const std::string& sentence, std::string* err) {
  GrammarStatus status;
  const bool ok = TokenizeInput(sentence, &status);
  // err follows the status, not the returned bool.
  if (err && !status.ok()) *err = status.Text();
  return ok;
}

bool TGrammar::DeriveLeftmost(const std::string& sentence, std::string* err) {
  GrammarStatus status;
  const bool ok = DeriveLeftmost(sentence, &status);
  if (err && !status.ok()) *err = status.Text();
  return ok;
}

bool TGrammar::DeriveRightmost(const std::string& sentence, std::string* err) {
  GrammarStatus status;
  const bool ok = DeriveRightmost(sentence, &status);
  if (err && !status.ok()) *err = status.Text();
  return ok;
}

}  // namespace ludrix::grammar
