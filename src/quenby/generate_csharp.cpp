// The C# recursive-descent compiler.  One class holds everything: the
// token constants (list position + 255, so 0 can mean "no token"), the
// scanner that reproduces the longest-match rule of the token list, one
// action function per right side and one function per rule that picks its
// alternative by the FIRST set of each alternative.  The literally empty
// alternative is the default branch; without one the default is a syntax
// error.
#include "quenby/compiler_generation.h"

namespace ludrix::quenby {
namespace {

// The program with its sections marked (see compiler_template.cpp).
const char* const kTemplate = R"tmpl(using System;
using System.IO;
using System.Collections;
using System.Text.RegularExpressions;
namespace QuenbyCompiler
{
    class MyCompiler
    {
///////////////////////////////////////////////////////////
/// Global settings: 
///////////////////////////////////////////////////////////
     int Token = 0;
     string Value = "";
     bool SyntaxError = false;
     FileStream OutputStream;
     StreamWriter Output;
@token_constants@
///////////////////////////////////////////////////////////
@global_code@
///////////////////////////////////////////////////////////
     [STAThread]
     public static int Main(string[] args)
     {
        bool ShowTokens = false;
        string InputFile = "";
        string OutputFile = "";
        foreach (string arg in args) {
           if (arg.ToLower() == "-t") ShowTokens = true;
           else if (InputFile == "") InputFile = arg;
           else if (OutputFile == "") OutputFile = arg;
           else { Console.WriteLine("Too many arguments!"); return 1; }
        }
        if (InputFile == "") {
           Console.WriteLine("You need to specify input and outputfile: compiler.exe input.txt output.txt");
           return 1;
        }
        string Input = File.ReadAllText(InputFile);
        MyCompiler compiler = new MyCompiler();
        if (OutputFile != "") {
           if (File.Exists(OutputFile)) File.Delete(OutputFile);
           compiler.OutputStream = new FileStream(OutputFile, FileMode.Create);
           compiler.Output = new StreamWriter(compiler.OutputStream);
        } else {
           compiler.Output = new StreamWriter(Console.OpenStandardOutput());
           compiler.Output.AutoFlush = true;
        }
        if (!compiler.Scanner(Input)) return 1;
        if (ShowTokens) {
           foreach (AToken t in compiler.TokenList) Console.WriteLine("TokenID: " + t.token + "  =  " + t.val);
        }
        // The rules call each other as deep as the input nests; the parse
        // runs on a thread with a stack of 1 GB.
        System.Threading.Thread parse = new System.Threading.Thread(() => {
           compiler.NextToken(); // read first Token
           compiler.Rule_@start_rule@();
        }, 1 << 30);
        parse.Start();
        parse.Join();
        if (compiler.NextIndex < compiler.TokenList.Count || compiler.Token != 0) {
           compiler.Output.Flush();
           Console.WriteLine("Syntax Error");
           return 1;
        }
        if (compiler.SyntaxError) {
           Console.WriteLine("Syntax Error");
           return 1;
        }
        compiler.Output.Close();
        return 0;
     }
@scanner@
/////////////////////// Actions ///////////////////////////
@actions@
//////////////////////// Rules ////////////////////////////
     public string ReadToken(int T) {
        if (T == Token) { string v = Value; NextToken(); return v; }
        Output.Flush();
        Console.WriteLine("Syntax Error");
        SyntaxError = true;
        Environment.Exit(1);
        return "";
     }
     int NextIndex = 0;
     public void NextToken() {
        if (NextIndex < TokenList.Count) {
           AToken t = (AToken)TokenList[NextIndex++];
           Token = t.token;
           Value = t.val;
        } else {
           Token = 0;
           Value = "";
        }
     }
@rules@
  }
}
)tmpl";

// The scanner section: the token record, the token list and the
// longest-match scanner.  The LALR(1) route appends it to the parser the
// generator writes.
const char* const kScanner = R"tmpl(///////////////////////////////////////////////////////////
/// Scanner
///////////////////////////////////////////////////////////
     public class AToken { public int token; public string val; }
     public ArrayList TokenList = new ArrayList();
     // Every pattern is compiled once and matched in place at the current
     // position (its leading "^" becomes "\G"), so scanning takes time
     // linear in the input.
     static Regex[] Compiled = new Regex[@pattern_count@];
     static Match MatchAt(int Index, string Pattern, string Input, int Pos) {
        Regex r = Compiled[Index];
        if (r == null) { r = new Regex("\\G" + Pattern.Substring(1)); Compiled[Index] = r; }
        return r.Match(Input, Pos);
     }
     // A pattern that looks at the text before its start ("^", \b, \B, a
     // look-behind) is matched on the rest of the input.
     static Match MatchRest(int Index, string Pattern, string Input, int Pos) {
        Regex r = Compiled[Index];
        if (r == null) { r = new Regex(Pattern); Compiled[Index] = r; }
        return r.Match(Input.Substring(Pos));
     }
     public bool Scanner(string Input) {
        int Pos = 0;
        if (Input.Length == 0) return true;
        AToken t = FindToken(Input, Pos);
        while (t.token != 0) {
@keep_token@
           if (t.val.Length >= Input.Length - Pos) return true;
           Pos += t.val.Length;
           t = FindToken(Input, Pos);
        }
        Console.WriteLine(Input.Substring(Pos));
        Console.WriteLine("");
        Console.WriteLine("No matching token found!");
        return false;
     }
     // The first of the longest non-empty matches at Pos.
     public AToken FindToken(string Input, int Pos) {
        int BestToken = 0, BestLength = 0;
        try {
@find_token@
        } catch {}
        AToken result = new AToken();
        result.token = BestToken;
        result.val = Input.Substring(Pos, BestLength);
        return result;
     }
)tmpl";

}  // namespace

// Builds the scanner section of the C# compiler from the grammar's token list and returns it
// already expanded, so GenerateCSharp can insert it as a single section. The generated FindToken
// tries every token pattern at Pos and keeps the first of the longest matches. The generated
// Scanner then moves Pos past each token until no pattern matches or the input is used up.
std::string CSharpScannerSection(const TQuenby& q, bool has_ignore) {
  // Collects one generated line per token, in token-list order. That order decides ties, because a
  // later match of equal length never replaces an earlier one.
  std::string find_token;
  // k is both the token's list position and its slot in the generated Compiled array.
  // pattern_count below sizes that array from the same Tokens.size(), so every index the tests use
  // is in range and each pattern is compiled once.
  for (size_t k = 0; k < q.Scanner.Tokens.size(); ++k) {
    const auto& token = q.Scanner.Tokens[k];
    // The pattern text goes between double quotes, so the generated test passes it as the Pattern
    // string argument of MatchAt or MatchRest.
    std::string pattern = "\"" + PatternLiteral(token->Expression, TargetLanguage::CSharp) + "\"";
    // An expression that looks at the text before its start goes through MatchRest, which keeps
    // its "^" and matches on the rest of the input. Every other expression goes through MatchAt,
    // which drops the first character and anchors with \G at Pos. The strict > keeps the earliest
    // of equally long matches and never accepts an empty one. Example: on "iffy", a keyword "if"
    // at k=0 gives length 2, and an identifier at k=1 gives length 4 and wins. On "if x" both give
    // length 2, so the keyword stays.
    find_token += "           { Match m = " +
                  std::string(LooksBeforeItsStart(token->Expression) ? "MatchRest(" : "MatchAt(") + std::to_string(k) +
                  ", " + pattern +
                  ", Input, Pos); if (m.Success && m.Length > BestLength) { BestToken = " + TokenIdentifier(*token) +
                  "; BestLength = m.Length; } }\n";
  }
  // With an ignore token, matched text of that token still advances Pos but is not added to
  // TokenList, so the rules never see it. The keep_token marker sits on a line of its own, so the
  // section carries its own line break. With an empty token list, Compiled has size 0 and
  // FindToken always returns token 0. Any non-empty input then ends with "No matching token
  // found!".
  return ExpandTemplate(kScanner, {{"keep_token", has_ignore ? "           if (t.token != t_ignore) TokenList.Add(t);\n"
                                                             : "           TokenList.Add(t);\n"},
                                   {"find_token", find_token},
                                   {"pattern_count", std::to_string(q.Scanner.Tokens.size())}});
}

// Fills the C# template by marker name, so the order of the map entries does not matter. The start
// rule is the first planned rule. With no rules the start_rule text is empty. The last argument to
// CLikeRuleFunctions is C# text that sets SyntaxError, flushes the output, prints the message and
// exits with code 1. Its trailing return "" is still needed because C# requires every path of a
// string-returning method to return a value.
std::string GenerateCSharp(const TQuenby& q, const GenerationPlan& plan) {
  // Each key must match a marker in kTemplate. A key with no marker is simply unused, and a marker
  // with no key stays in the text unchanged.
  return ExpandTemplate(kTemplate, {{"token_constants", CLikeTokenConstants(q)},
                                    {"global_code", TextLines(q.Parser.GlobalCode)},
                                    {"start_rule", plan.rules.empty() ? "" : plan.rules[0].name},
                                    {"scanner", CSharpScannerSection(q, plan.ignore_index >= 0)},
                                    {"actions", CLikeActionFunctions(plan, "string")},
                                    {"rules", CLikeRuleFunctions(q, plan, "string",
                                                                 "SyntaxError = true; Output.Flush(); "
                                                                 "System.Console.WriteLine(\"Syntax Error\"); "
                                                                 "Environment.Exit(1); return \"\";")}});
}

}  // namespace ludrix::quenby
