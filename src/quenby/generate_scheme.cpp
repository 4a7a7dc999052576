// The Scheme recursive-descent compiler.  Tokens are symbols named by
// their token identifiers; the scanner matches every token's pattern with
// the regular-expression library shipped beside Quenby and keeps the first
// longest non-empty match.  It matches in place at an offset into the one
// input string, so scanning is linear in the input.  Actions are lambdas over $1..$n that bind $$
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

// The program with its sections marked (see compiler_template.cpp).
const char* const kTemplate = R"tmpl(@head@
;;;;;;;;;;;;;;;;;;;;;;; Actions ;;;;;;;;;;;;;;;;;;;;;;;;;;;;
@actions@

;;;;;;;;;;;;;;;;;;;;;;;; Rules ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
(define Token 'none)
(define Value "")
(define Token-List '())
(define Parse-Error (lambda () (error 'Parser "Syntaxfehler in ~s" Token)))
(define Lese-Token
  (lambda ()
    (let ((Old Value))
      (if (null? Token-List)
          (begin (set! Token 'none) (set! Value ""))
          (begin (set! Token (caar Token-List)) (set! Value (cdar Token-List)) (set! Token-List (cdr Token-List))))
      Old)))
(define Token? (lambda (T) (if (eq? Token T) (Lese-Token) (Parse-Error))))
@rules@

(define Parser
  (lambda (Tokens)
    (set! Token-List Tokens)
    (Lese-Token)
    (Rule_@start_rule@)
    (if (not (eq? Token 'none)) (Parse-Error))
    #t))

@tail@
)tmpl";

// The program's head (banner, global code, library, scanner) and tail
// (the Compiler function and the script start), which the LALR(1) route
// puts around the parser the generator writes.
const char* const kHead = R"tmpl(;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;;; Quenby generated Scheme Code
;;;  - Use (Scanner "Input Text") for scan
;;;  - Use (Parser (Scanner "Input Text")) for parse
;;;  - Use (Compiler "Input.txt" "Output.txt") for file parse
;;; Global settings: 
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
@global_code@
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;;;  ex.: (Scanner "BEGIN IF X > 5 THEN INC(X); END")
; File for regular expressions. Change Path if needed!
(load @library@)
; The token list lives to the end of the run: collect the older
; generations seldom, so it is not copied over and over.
(collect-generation-radix 1000)

(define Scanner-Patterns
  (list
@scanner_patterns@
  ))
(define Scanner-Matchers (map (lambda (p) (cons (car p) (pregexp-matcher (cdr p)))) Scanner-Patterns))

;;; The scanner walks the input once: at each position every pattern is
;;; tried in place, and the first of the longest non-empty matches wins.
(define Scanner
  (lambda (Input)
    (let ((End (string-length Input)))
      (let scan ((Pos 0) (Tokens '()))
        (if (= Pos End)
            (reverse Tokens)
            (let find ((ps Scanner-Matchers) (Best #f) (Best-End Pos))
              (cond
                ((pair? ps)
                 (let ((e ((cdar ps) Input Pos)))
                   (if (and e (> e Best-End))
                       (find (cdr ps) (caar ps) e)
                       (find (cdr ps) Best Best-End))))
                ((not Best)
                 (display (substring Input Pos End)) (newline) (newline) (error 'Scanner "No matching token found!"))
                (else
                 (let ((Token (cons Best (substring Input Pos Best-End))))
@keep_token@
                       (scan Best-End Tokens)
                       (scan Best-End (cons Token Tokens))))))))))))

)tmpl";
const char* const kTail = R"tmpl((define Compiler
  (lambda (InputFile OutputFile)
    (let* ((Text (call-with-input-file InputFile get-string-all))
           (Input (if (eof-object? Text) "" Text)))
      (if OutputFile
          (begin
            (if (file-exists? OutputFile) (delete-file OutputFile))
            (with-output-to-file OutputFile (lambda () (Parser (Scanner Input)))))
          (Parser (Scanner Input))))))

;;; petite --script compiler.ss in.txt out.txt
(let ((Args (command-line-arguments)))
  (if (and (>= (length Args) 1) (<= (length Args) 2))
      (guard (e (#t (display (if (and (message-condition? e)
                                      (string=? (condition-message e) "No matching token found!"))
                                 "No matching token found!"
                                 "Syntax Error"))
                    (newline)
                    (exit 1)))
        (Compiler (car Args) (if (= (length Args) 2) (cadr Args) #f))
        (exit 0))))
)tmpl";

std::string Params(size_t n) {
  std::string out;
  for (size_t k = 1; k <= n; ++k) out += (k > 1 ? " $" : "$") + std::to_string(k);
  return out;
}

std::string SchemeString(const std::string& text) {
  return "\"" + ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\"", "\\\"") + "\"";
}

std::string ActionFunctions(const GenerationPlan& plan) {
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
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
  return o;
}

std::string RuleFunctions(const TQuenby& q, const GenerationPlan& plan) {
  const auto& tokens = q.Scanner.Tokens;
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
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
  return o;
}

}  // namespace

std::string SchemeHead(const TQuenby& q, bool has_ignore, const std::string& library_path) {
  std::string patterns;
  for (const auto& token : q.Scanner.Tokens) {
    patterns += "    (cons '" + TokenIdentifier(*token) + " \"" +
                PatternLiteral(token->Expression, TargetLanguage::Scheme) + "\")\n";
  }
  return ExpandTemplate(kHead, {{"global_code", TextLines(q.Parser.GlobalCode)},
                                {"library", SchemeString(library_path)},
                                {"scanner_patterns", patterns},
                                {"keep_token", has_ignore ? "                   (if (eq? Best 't_ignore)\n"
                                                          : "                   (if #f\n"}});
}

std::string SchemeTail() { return kTail; }

std::string GenerateScheme(const TQuenby& q, const GenerationPlan& plan, const std::string& library_path) {
  return ExpandTemplate(kTemplate, {{"head", SchemeHead(q, plan.ignore_index >= 0, library_path)},
                                    {"actions", ActionFunctions(plan)},
                                    {"rules", RuleFunctions(q, plan)},
                                    {"start_rule", plan.rules.empty() ? "" : plan.rules[0].name},
                                    {"tail", SchemeTail()}});
}

}  // namespace ludrix::quenby
