// What the compiler-compiler hands to the other programs of the suite: the
// grammar as a nondeterministic pushdown automaton for the automaton
// editor, the grammar as text for the grammar editor, and a generated
// compiler as a ready-to-run T-diagram for the diagram editor.
//
// Every function here works on the project alone and says nothing to the
// user: a window calls it after its save dialog and shows err itself, the
// command line prints err.  Files are written through a temporary file, so
// a failed export leaves an existing file as it was.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "quenby/quenby.h"
#include "quenby/token_names.h"

namespace ludrix {
class TAutomaton;
}

namespace ludrix::quenby {

// --- terminal texts (literal_expression.cpp) ---

// True when the expression stands for exactly one fixed text: none of
// $ ( * + . ? [ ^ | outside a backslash escape, and none of the classes
// \s \d \w in either letter case.
bool IsLiteralExpression(const std::string& expression);
// The text of a literal expression: the escapes of + . ( ) [ ] * - ^ $ { } ?
// and a doubled backslash lose their backslash; other escapes stay.
std::string UnescapeLiteral(const std::string& expression);
// How a token appears in the automaton and the grammar text: the text of a
// literal expression, otherwise the token's name.
std::string TerminalText(const AToken& token);

// --- the pushdown automaton (pushdown_export.cpp) ---

// Builds the three-state pushdown automaton ("NKA": Start, Work, Halt) that
// expands rules on the stack and matches tokens against the input, with
// its fixed layout.  False without rules ("No rules defined!").
bool BuildPushdownAutomaton(const TQuenby& q, TAutomaton& out, std::string* err = nullptr);
// The automaton document as the file gets it.
bool PushdownAutomatonText(const TQuenby& q, std::string* text, std::string* err = nullptr);
bool ExportPushdownAutomaton(const TQuenby& q, const std::string& file_name, std::string* err = nullptr);

// --- the grammar text (grammar_text_export.cpp) ---

// The rules in the grammar editor's notation: names padded to the longest,
// literal tokens as their text, other tokens as "...", long alternatives
// one per line.  Lines end with CR LF.  Empty without rules.
std::string GrammarText(const TQuenby& q);
bool ExportGrammarText(const TQuenby& q, const std::string& file_name, std::string* err = nullptr);

// --- the T-diagram of a generated compiler (tdiagram_export.cpp) ---

// The file names the export proposes in the project's folder.
inline constexpr char kDefaultGrammarFile[] = "Grammar.txt";
inline constexpr char kDefaultTDiagramFile[] = "compiler_ostrel.xml";

// The generated compiler sources of a project, one per target, remembered
// from "Create Compiler" until the project is replaced or saved under a
// new name.
class RememberedCompilers {
 public:
  void Remember(TargetLanguage target, const std::string& source) { files_[target] = source; }
  void Forget() { files_.clear(); }
  bool Empty() const { return files_.empty(); }
  // The remembered sources in the order their diagrams are written: C#,
  // Delphi, Scheme, Java.
  std::vector<std::pair<TargetLanguage, std::string>> InDiagramOrder() const;

 private:
  std::map<TargetLanguage, std::string> files_;
};

// The diagram of the compiler generated into source (an absolute path): an
// input program, the compiler and an output program, for Scheme and Java on
// their interpreter.  C# runs its translation with mono, Delphi the native
// program beside the source, Scheme the source with Chez Scheme, Java the
// class file with java.  The document is text lines without an XML
// declaration, four spaces per level.
std::string TDiagramText(TargetLanguage target, const std::string& source);
bool ExportTDiagram(TargetLanguage target, const std::string& source, const std::string& file_name,
                    std::string* err = nullptr);

}  // namespace ludrix::quenby
