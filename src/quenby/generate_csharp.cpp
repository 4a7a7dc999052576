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

const char* const kSlashes = "///////////////////////////////////////////////////////////";

}  // namespace

std::string GenerateCSharp(const TQuenby& q, const GenerationPlan& plan) {
  const auto& tokens = q.Scanner.Tokens;
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
  for (const char* l :
       {"using System;", "using System.IO;", "using System.Collections;", "using System.Text.RegularExpressions;",
        "namespace QuenbyCompiler", "{", "    class MyCompiler", "    {"})
    L(l);
  L(kSlashes);
  L("/// Global settings: ");
  L(kSlashes);
  L("     int Token = 0;");
  L("     string Value = \"\";");
  L("     bool SyntaxError = false;");
  L("     FileStream OutputStream;");
  L("     StreamWriter Output;");
  for (size_t i = 0; i < tokens.size(); ++i) {
    L("     int " + TokenIdentifier(*tokens[i]) + " = " + std::to_string(i + 255) + ";");
  }
  L(kSlashes);
  for (const std::string& line : q.Parser.GlobalCode) L(line);
  L(kSlashes);
  std::string start = plan.rules.empty() ? "" : plan.rules[0].name;
  for (const char* l : {
           "     [STAThread]",
           "     public static int Main(string[] args)",
           "     {",
           "        bool ShowTokens = false;",
           "        string InputFile = \"\";",
           "        string OutputFile = \"\";",
           "        foreach (string arg in args) {",
           "           if (arg.ToLower() == \"-t\") ShowTokens = true;",
           "           else if (InputFile == \"\") InputFile = arg;",
           "           else if (OutputFile == \"\") OutputFile = arg;",
           "           else { Console.WriteLine(\"Too many arguments!\"); return 1; }",
           "        }",
           "        if (InputFile == \"\") {",
           "           Console.WriteLine(\"You need to specify input and outputfile: compiler.exe input.txt "
           "output.txt\");",
           "           return 1;",
           "        }",
           "        string Input = File.ReadAllText(InputFile);",
           "        MyCompiler compiler = new MyCompiler();",
           "        if (OutputFile != \"\") {",
           "           if (File.Exists(OutputFile)) File.Delete(OutputFile);",
           "           compiler.OutputStream = new FileStream(OutputFile, FileMode.Create);",
           "           compiler.Output = new StreamWriter(compiler.OutputStream);",
           "        } else {",
           "           compiler.Output = new StreamWriter(Console.OpenStandardOutput());",
           "           compiler.Output.AutoFlush = true;",
           "        }",
           "        if (!compiler.Scanner(Input)) return 1;",
           "        if (ShowTokens) {",
           "           foreach (AToken t in compiler.TokenList) Console.WriteLine(\"TokenID: \" + t.token + \"  =  \" "
           "+ "
           "t.val);",
           "        }",
           "        compiler.NextToken(); // read first Token",
       })
    L(l);
  L("        compiler.Rule_" + start + "();");
  for (const char* l : {
           "        if (compiler.TokenList.Count > 0 || compiler.Token != 0) {",
           "           compiler.Output.Flush();",
           "           Console.WriteLine(\"Syntax Error\");",
           "           return 1;",
           "        }",
           "        if (compiler.SyntaxError) {",
           "           Console.WriteLine(\"Syntax Error\");",
           "           return 1;",
           "        }",
           "        compiler.Output.Close();",
           "        return 0;",
           "     }",
       })
    L(l);
  // Scanner.
  L(kSlashes);
  L("/// Scanner");
  L(kSlashes);
  L("     public class AToken { public int token; public string val; }");
  L("     public ArrayList TokenList = new ArrayList();");
  L("     public bool Scanner(string Input) {");
  L("        string Rest = Input;");
  L("        if (Rest.Length == 0) return true;");
  L("        AToken t = FindToken(Rest);");
  L("        while (t.token != 0) {");
  L(plan.ignore_index >= 0 ? "           if (t.token != t_ignore) TokenList.Add(t);" : "           TokenList.Add(t);");
  L("           if (t.val.Length >= Rest.Length) return true;");
  L("           Rest = Rest.Substring(t.val.Length);");
  L("           t = FindToken(Rest);");
  L("        }");
  L("        Console.WriteLine(Rest);");
  L("        Console.WriteLine(\"\");");
  L("        Console.WriteLine(\"No matching token found!\");");
  L("        return false;");
  L("     }");
  L("     public AToken FindToken(string Rest) {");
  L("        ArrayList Tokens = new ArrayList();");
  L("        ArrayList Texts = new ArrayList();");
  L("        try {");
  for (const auto& token : tokens) {
    const AToken& t = *token;
    std::string pattern = "\"" + PatternLiteral(t.Expression, TargetLanguage::CSharp) + "\"";
    L("           if (Regex.IsMatch(Rest, " + pattern + ")) { Tokens.Add(" + TokenIdentifier(t) +
      "); Texts.Add(Regex.Match(Rest, " + pattern + ").Value); }");
  }
  L("        } catch {}");
  L("        AToken result = new AToken();");
  L("        result.token = 0;");
  L("        result.val = \"\";");
  L("        for (int i = 0; i < Tokens.Count; i++) {");
  L("           string s = (string)Texts[i];");
  L("           if (s.Length > result.val.Length) { result.token = (int)Tokens[i]; result.val = s; }");
  L("        }");
  L("        return result;");
  L("     }");
  // Actions.
  L("/////////////////////// Actions ///////////////////////////");
  o += CLikeActionFunctions(plan, "string");
  // Rules.
  L("//////////////////////// Rules ////////////////////////////");
  L("     public string ReadToken(int T) {");
  L("        if (T == Token) { string v = Value; NextToken(); return v; }");
  L("        Output.Flush();");
  L("        Console.WriteLine(\"Syntax Error\");");
  L("        SyntaxError = true;");
  L("        Environment.Exit(1);");
  L("        return \"\";");
  L("     }");
  L("     public void NextToken() {");
  L("        if (TokenList.Count > 0) {");
  L("           AToken t = (AToken)TokenList[0];");
  L("           Token = t.token;");
  L("           Value = t.val;");
  L("           TokenList.RemoveAt(0);");
  L("        } else {");
  L("           Token = 0;");
  L("           Value = \"\";");
  L("        }");
  L("     }");
  o += CLikeRuleFunctions(q, plan, "string",
                          "SyntaxError = true; Output.Flush(); System.Console.WriteLine(\"Syntax Error\"); "
                          "Environment.Exit(1); return \"\";");
  L("  }");
  L("}");
  return o;
}

}  // namespace ludrix::quenby
