// Turning a project into the source of a stand-alone compiler: the
// preparation steps (ignore token, default semantic code), the LL(1)
// checks over the shared FIRST/FOLLOW code, action numbering, and the
// recursive-descent generators for Scheme, Java, C# and Delphi, each of
// which fills the fixed text of its program (a template) with the sections
// computed from the project.  Building the generated source with the
// target's own compiler lives in compiler_build.h.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "quenby/quenby.h"
#include "quenby/token_names.h"

namespace ludrix::quenby {

// "Scheme", "Java", "C#", "Delphi"; nullopt for anything else.
std::optional<TargetLanguage> TargetOf(const std::string& code_type);
std::string CodeTypeOf(TargetLanguage target);

// One alternative as the generators need it.
struct PlannedAlternative {
  int action = 0;                       // action number, from 1 over the project
  std::vector<int> token_items;         // per item: token index, or -1 for a rule item
  std::vector<std::string> rule_items;  // per item: rule name ("" for a token item)
  std::vector<int> first_tokens;        // FIRST terminals as token indices, EPSILON left out
  const ARightSide* side = nullptr;
};

struct PlannedRule {
  std::string name;
  std::vector<PlannedAlternative> alternatives;
  int empty_action = 0;  // action of the last alternative without items, 0 when none
};

struct GenerationPlan {
  std::vector<PlannedRule> rules;
  int action_count = 0;
  int ignore_index = -1;  // index of the ignore token, -1 when none
};

class TCompilerGenerator {
 public:
  explicit TCompilerGenerator(TQuenby& quenby) : q_(quenby) {}

  // The upper log ("Output Log", "Statements" for LALR(1)), one entry per line.
  std::vector<std::string> Log;
  // The lower log ("YACC Output"): the generator's messages on the LALR(1) route.
  std::vector<std::string> YaccLog;
  // Where the LALR(1) route exchanges its files; empty means FindWorkFolder().
  std::string WorkFolder;

  // Asks once per project whether an IGNORE token for white space should be
  // made when there is none; Yes appends it.  ResetProject makes it ask again.
  void OfferIgnoreToken();
  void ResetProject() { ignore_asked_ = false; }

  // Fills every right side without code with the default S-attribute code
  // of the target (one undo snapshot first); returns how many were filled.
  int FillDefaultCode(TargetLanguage target);

  // The two LL(1) conditions; on a violation the log gets the headline, an
  // empty line and the conflict lines, and false comes back.
  bool CheckLL1();

  // The whole "Create Compiler" text route: ignore question, default code,
  // then for LL(1) the checks and the recursive-descent generation, for any
  // other parser type the LALR(1) route through the generator beside the
  // program.  nullopt when there are no rules, the code type is unknown, a
  // condition fails or the generator wrote no parser (the logs tell which).
  // class_name replaces the Java class placeholder (the output file's name
  // without extension).
  std::optional<std::string> CreateCompiler(const std::string& class_name);

  // Generation alone, on a project that passed the checks.
  std::string GenerateLL1(TargetLanguage target, const std::string& class_name);

  GenerationPlan Plan() const;

  // Where the Scheme program loads its regular-expression library from.
  std::string SchemeLibraryPath() const { return q_.ProgramFolder + "pregexp.ss"; }

 private:
  TQuenby& q_;
  bool ignore_asked_ = false;
};

// "$k" → "_k" for k from 100 down to 0, then "$$" → "__".
std::string RewriteActionCode(const std::string& line);

// The generators, one per target.  Each keeps the fixed text of its
// program as a template and fills in the sections (see compiler_template.cpp).
std::string ExpandTemplate(const std::string& text, const std::map<std::string, std::string>& sections);
// The lines, each followed by a line break.
std::string TextLines(const std::vector<std::string>& lines);
// "_1" to "_n" with a prefix before each and a separator between them.
std::string ActionArguments(size_t n, const char* prefix, const char* separator);
// The token constants, the action functions and the rule functions shared
// by the C# and Java compilers.
std::string CLikeTokenConstants(const TQuenby& q);
std::string CLikeActionFunctions(const GenerationPlan& plan, const std::string& string_type);
std::string CLikeRuleFunctions(const TQuenby& q, const GenerationPlan& plan, const std::string& string_type,
                               const std::string& syntax_error);

std::string GenerateCSharp(const TQuenby& q, const GenerationPlan& plan);
// The scanner sections alone (token record, list, scanner), which the
// LALR(1) route appends to the parser the generator writes.
std::string CSharpScannerSection(const TQuenby& q, bool has_ignore);
std::string JavaScannerSection(const TQuenby& q, bool has_ignore);
// The Delphi one names tokens "t_" + SafeIdentifier (t_ignore for the ignore
// token), as the grammar file of the LALR(1) route declares them.
std::string DelphiScannerSection(const TQuenby& q, bool has_ignore);
// The Scheme program's head (banner, global code, library, scanner) and tail
// (the Compiler function and the script start).
std::string SchemeHead(const TQuenby& q, bool has_ignore, const std::string& library_path);
std::string SchemeTail();
std::string GenerateJava(const TQuenby& q, const GenerationPlan& plan, const std::string& class_name);
std::string GenerateDelphi(const TQuenby& q, const GenerationPlan& plan);
std::string GenerateScheme(const TQuenby& q, const GenerationPlan& plan, const std::string& library_path);

}  // namespace ludrix::quenby
