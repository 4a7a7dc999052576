// The Scheme recursive-descent compiler.  Tokens are symbols named by
// their token identifiers; the scanner matches every token's pattern with
// the regular-expression library shipped beside Quenby and keeps the first
// longest non-empty match.  Actions are lambdas over $1..$n that bind $$
// to the last item's value; rules are lambdas with one cond clause per
// FIRST terminal.
//
// Run as a script, the program compiles the file named by its first
// argument.  A syntax error or an unmatched character then ends the
// process with "Syntax Error" or "No matching token found!" and exit
// code 1, as the other targets do; input left over after the start rule
// is a syntax error too.
#include "common/replace_all.h"
#include "quenby/compiler_generation.h"

namespace ludrix::quenby {
namespace {

std::string Params(size_t n) {
  std::string out;
  for (size_t k = 1; k <= n; ++k) out += (k > 1 ? " $" : "$") + std::to_string(k);
  return out;
}

std::string SchemeString(const std::string& text) {
  return "\"" + ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\"", "\\\"") + "\"";
}

}  // namespace

std::string GenerateScheme(const TQuenby& q, const GenerationPlan& plan, const std::string& library_path) {
  const auto& tokens = q.Scanner.Tokens;
  std::string semis(59, ';');
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
  L(semis);
  L(";;; Quenby generated Scheme Code");
  L(";;;  - Use (Scanner \"Input Text\") for scan");
  L(";;;  - Use (Parser (Scanner \"Input Text\")) for parse");
  L(";;;  - Use (Compiler \"Input.txt\" \"Output.txt\") for file parse");
  L(";;; Global settings: ");
  L(semis);
  for (const std::string& line : q.Parser.GlobalCode) L(line);
  L(semis);
  L(";;;  ex.: (Scanner \"BEGIN IF X > 5 THEN INC(X); END\")");
  L("; File for regular expressions. Change Path if needed!");
  L("(load " + SchemeString(library_path) + ")");
  L("");
  L("(define Scanner-Patterns");
  L("  (list");
  for (const auto& token : tokens) {
    const AToken& t = *token;
    L("    (cons '" + TokenIdentifier(t) + " \"" + PatternLiteral(t.Expression, TargetLanguage::Scheme) + "\")");
  }
  L("  ))");
  L("");
  L("(define Scanner");
  L("  (lambda (Input)");
  L("    (if (string=? Input \"\")");
  L("        '()");
  L("        (let* ((Candidates");
  L("                (let loop ((ps Scanner-Patterns) (acc '()))");
  L("                  (if (null? ps)");
  L("                      (reverse acc)");
  L("                      (let ((m (pregexp-match-positions (cdar ps) Input)))");
  L("                        (loop (cdr ps)");
  L("                              (if (and m (= (caar m) 0))");
  L("                                  (cons (cons (caar ps) (substring Input 0 (cdar m))) acc)");
  L("                                  acc))))))");
  L("               (Sorted (list-sort (lambda (a b) (> (string-length (cdr a)) (string-length (cdr b))))");
  L("                                  Candidates))");
  L("               (Best (if (null? Sorted) (cons 'none \"\") (car Sorted))))");
  L("          (if (string=? (cdr Best) \"\")");
  L("              (begin (display Input) (newline) (newline) (error 'Scanner \"No matching token found!\"))");
  L("              (let ((Rest (substring Input (string-length (cdr Best)) (string-length Input))))");
  L(plan.ignore_index >= 0 ? "                (if (eq? (car Best) 't_ignore)" : "                (if #f");
  L("                    (Scanner Rest)");
  L("                    (cons Best (Scanner Rest)))))))))");
  L("");
  L(";;;;;;;;;;;;;;;;;;;;;;; Actions ;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
  for (const PlannedRule& r : plan.rules) {
    for (const PlannedAlternative& a : r.alternatives) {
      size_t n = a.token_items.size();
      std::string last = n ? "$" + std::to_string(n) : "\"\"";
      std::string head = "(define Action" + std::to_string(a.action) + " (lambda (" + Params(n) + ")";
      if (a.side->Code.empty()) {
        L(head + " " + last + "))");
        continue;
      }
      L(head);
      L("  (let (($$ " + last + "))");
      for (const std::string& line : a.side->Code) L(line);
      L("  $$)))");
    }
  }
  L("");
  L(";;;;;;;;;;;;;;;;;;;;;;;; Rules ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
  L("(define Token 'none)");
  L("(define Value \"\")");
  L("(define Token-List '())");
  L("(define Parse-Error (lambda () (error 'Parser \"Syntaxfehler in ~s\" Token)))");
  L("(define Lese-Token");
  L("  (lambda ()");
  L("    (let ((Old Value))");
  L("      (if (null? Token-List)");
  L("          (begin (set! Token 'none) (set! Value \"\"))");
  L("          (begin (set! Token (caar Token-List)) (set! Value (cdar Token-List)) (set! Token-List (cdr "
    "Token-List))))");
  L("      Old)))");
  L("(define Token? (lambda (T) (if (eq? Token T) (Lese-Token) (Parse-Error))))");
  for (const PlannedRule& r : plan.rules) {
    L("(define Rule_" + r.name);
    L("  (lambda ()");
    L("    (cond");
    for (const PlannedAlternative& a : r.alternatives) {
      if (a.token_items.empty()) continue;
      std::string binds;
      for (size_t k = 0; k < a.token_items.size(); ++k) {
        std::string value = a.token_items[k] >= 0
                                ? "(Token? '" + TokenIdentifier(*tokens[static_cast<size_t>(a.token_items[k])]) + ")"
                                : "(Rule_" + a.rule_items[k] + ")";
        binds += std::string(k ? " " : "") + "($" + std::to_string(k + 1) + " " + value + ")";
      }
      std::string call = "(Action" + std::to_string(a.action) + (a.token_items.empty() ? "" : " ") +
                         Params(a.token_items.size()) + ")";
      for (int t : a.first_tokens) {
        L("      ((eq? Token '" + TokenIdentifier(*tokens[static_cast<size_t>(t)]) + ") (let* (" + binds + ") " + call +
          "))");
      }
    }
    L(r.empty_action ? "      (else (Action" + std::to_string(r.empty_action) + ")))))"
                     : std::string("      (else (Parse-Error)))))"));
  }
  std::string start = plan.rules.empty() ? "" : plan.rules[0].name;
  L("");
  L("(define Parser");
  L("  (lambda (Tokens)");
  L("    (set! Token-List Tokens)");
  L("    (Lese-Token)");
  L("    (Rule_" + start + ")");
  L("    (if (not (eq? Token 'none)) (Parse-Error))");
  L("    #t))");
  L("");
  L("(define Compiler");
  L("  (lambda (InputFile OutputFile)");
  L("    (let* ((Text (call-with-input-file InputFile get-string-all))");
  L("           (Input (if (eof-object? Text) \"\" Text)))");
  L("      (if OutputFile");
  L("          (begin");
  L("            (if (file-exists? OutputFile) (delete-file OutputFile))");
  L("            (with-output-to-file OutputFile (lambda () (Parser (Scanner Input)))))");
  L("          (Parser (Scanner Input))))))");
  L("");
  L(";;; petite --script compiler.ss in.txt out.txt");
  L("(let ((Args (command-line-arguments)))");
  L("  (if (and (>= (length Args) 1) (<= (length Args) 2))");
  L("      (guard (e (#t (display (if (and (message-condition? e)");
  L("                                      (string=? (condition-message e) \"No matching token found!\"))");
  L("                                 \"No matching token found!\"");
  L("                                 \"Syntax Error\"))");
  L("                    (newline)");
  L("                    (exit 1)))");
  L("        (Compiler (car Args) (if (= (length Args) 2) (cadr Args) #f))");
  L("        (exit 0))))");
  return o;
}

}  // namespace ludrix::quenby
