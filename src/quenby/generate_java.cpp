// The Java recursive-descent compiler.  Same shape as the C# one: one
// class (named after the output file, so javac accepts it), token
// constants, the longest-match scanner over java.util.regex, action
// functions and rule functions choosing alternatives by FIRST sets.
#include "common/replace_all.h"
#include "quenby/compiler_generation.h"

namespace ludrix::quenby {
namespace {

// Separator line that the Java compiler's sections use, matching the rule lines in the C#
// template.
const char* const kSlashes = "///////////////////////////////////////////////////////////";

}  // namespace

// Writes the Java compiler line by line into o through L, with the class name as a placeholder
// that is replaced at the very end. The emitted order is: fields, token constants, global code,
// main, scanner, actions, ReadToken and NextToken, then the rules.
std::string GenerateJava(const TQuenby& q, const GenerationPlan& plan, const std::string& class_name) {
  const auto& tokens = q.Scanner.Tokens;
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
  for (const char* l : {"import java.io.*;", "import java.util.*;", "import java.util.regex.*;",
                        "class __MyCompilerTemplateName__", "{"})
    L(l);
  L(kSlashes);
  L("/// Global settings: ");
  L(kSlashes);
  L("     int Token = 0;");
  L("     String Value = \"\";");
  L("     boolean SyntaxError = false;");
  // With a stream, PrintWriter flushes on every println; that constructor serves console output.
  // The Writer constructor does not, so file output reaches disk only through the flush and close
  // calls in main and Scanner. WriteLine gives action code the same call name as the other
  // targets.
  L("     static class TOutput extends PrintWriter {");
  L("        TOutput(OutputStream stream) { super(stream, true); }");
  L("        TOutput(Writer writer) { super(writer); }");
  L("        public void WriteLine(String s) { println(s); }");
  L("     }");
  L("     TOutput Output;");
  // Set only when an output file is given, so a scan failure is also written into that file.
  L("     boolean OutputIsFile = false;");
  // Constants are list position + 255, so 0 can mean "no token" or "end of input" in NextToken and
  // in the scanner loop.
  for (size_t i = 0; i < tokens.size(); ++i) {
    L("     int " + TokenIdentifier(*tokens[i]) + " = " + std::to_string(i + 255) + ";");
  }
  L(kSlashes);
  // Global code is copied unchanged into the class body, between the separator lines.
  for (const std::string& line : q.Parser.GlobalCode) L(line);
  L(kSlashes);
  // An empty plan leaves the start name empty, which gives the call text "Rule_()".
  std::string start = plan.rules.empty() ? "" : plan.rules[0].name;
  for (const char* l : {
           "     public static void main(String[] args) {",
           "        boolean ShowTokens = false;",
           "        String InputFile = \"\";",
           "        String OutputFile = \"\";",
           "        for (String arg : args) {",
           "           if (arg.equalsIgnoreCase(\"-t\")) ShowTokens = true;",
           "           else if (InputFile.equals(\"\")) InputFile = arg;",
           "           else if (OutputFile.equals(\"\")) OutputFile = arg;",
           "           else { System.out.println(\"Too many arguments!\"); System.exit(1); }",
           "        }",
           "        if (InputFile.equals(\"\")) {",
           "           System.out.println(\"You need to specify input and outputfile: compiler.exe input.txt "
           "output.txt\");",
           "           System.exit(1);",
           "        }",
           "        StringBuilder InputText = new StringBuilder();",
           "        __MyCompilerTemplateName__ compiler = new __MyCompilerTemplateName__();",
           "        try {",
           "           Reader in = new InputStreamReader(new FileInputStream(InputFile), \"UTF-8\");",
           "           int c;",
           "           while ((c = in.read()) != -1) InputText.append((char) c);",
           "           in.close();",
           "           if (!OutputFile.equals(\"\")) {",
           "              new File(OutputFile).delete();",
           "              compiler.OutputIsFile = true;",
           "              compiler.Output = new TOutput(new OutputStreamWriter(new FileOutputStream(OutputFile), "
           "\"UTF-8\"));",
           "           } else {",
           "              compiler.Output = new TOutput(System.out);",
           "           }",
           "        } catch (IOException e) {",
           "           System.out.println(e.getMessage());",
           "           System.exit(1);",
           "        }",
           "        if (!compiler.Scanner(InputText.toString())) System.exit(1);",
           "        if (ShowTokens) {",
           "           for (AToken t : compiler.TokenList) System.out.println(\"TokenID: \" + t.token + \"  =  \" + "
           "t.val);",
           "        }",
           "        compiler.NextToken(); // read first Token",
       })
    L(l);
  // Runs the parse from the first planned rule, after the first token has been read.
  L("        compiler.Rule_" + start + "();");
  // NextToken removes tokens from the front of TokenList. Any token still in the list, or a
  // current token other than 0, means the start rule returned before using all input, and that
  // counts as a syntax error.
  for (const char* l : {
           "        if (compiler.TokenList.size() > 0 || compiler.Token != 0 || compiler.SyntaxError) {",
           "           compiler.Output.flush();",
           "           System.out.println(\"Syntax Error\");",
           "           System.exit(1);",
           "        }",
           "        compiler.Output.close();",
           "        System.exit(0);",
           "     }",
       })
    L(l);
  L(kSlashes);
  L("/// Scanner");
  L(kSlashes);
  L("     static class AToken { public int token; public String val; }");
  L("     List<AToken> TokenList = new ArrayList<AToken>();");
  // Rest shrinks by each token's text. An empty input succeeds with no tokens.
  L("     public boolean Scanner(String Input) {");
  L("        String Rest = Input;");
  L("        if (Rest.length() == 0) return true;");
  L("        AToken t = FindToken(Rest);");
  L("        while (t.token != 0) {");
  // Ignore tokens advance Rest but are never added, so the parser never sees them.
  L(plan.ignore_index >= 0 ? "           if (t.token != t_ignore) TokenList.add(t);" : "           TokenList.add(t);");
  // A token that takes all the remaining text ends scanning with success. Without this check, the
  // next FindToken would run on an empty Rest.
  L("           if (t.val.length() >= Rest.length()) return true;");
  L("           Rest = Rest.substring(t.val.length());");
  L("           t = FindToken(Rest);");
  L("        }");
  L("        System.out.println(Rest);");
  L("        System.out.println(\"\");");
  L("        System.out.println(\"No matching token found!\");");
  L("        if (OutputIsFile) { Output.WriteLine(Rest); Output.WriteLine(\"\"); "
    "Output.WriteLine(\"No matching token found!\"); Output.flush(); }");
  L("        return false;");
  L("     }");
  // Collects the token and text of every pattern that finds a match in Rest, then picks among
  // them.
  L("     public AToken FindToken(String Rest) {");
  L("        List<Integer> Tokens = new ArrayList<Integer>();");
  L("        List<String> Texts = new ArrayList<String>();");
  L("        try {");
  L("           Matcher m;");
  for (const auto& token : tokens) {
    const AToken& t = *token;
    // Each pattern is compiled on every call and searched with find() on the remaining text. A
    // match adds its token constant and matched text as a pair at the same index.
    L("           m = Pattern.compile(\"" + PatternLiteral(t.Expression, TargetLanguage::Java) +
      "\").matcher(Rest); if (m.find()) { Tokens.add(" + TokenIdentifier(t) + "); Texts.add(m.group()); }");
  }
  L("        } catch (Exception e) {}");
  L("        AToken result = new AToken();");
  L("        result.token = 0;");
  L("        result.val = \"\";");
  // Only a strictly longer text replaces the result, so the first longest match wins and an empty
  // match never does. If nothing matches, token 0 stops the Scanner loop. Example: texts "if" and
  // "iffy" from two patterns give "iffy"; two texts of length 2 keep the first.
  L("        for (int i = 0; i < Tokens.size(); i++) {");
  L("           if (Texts.get(i).length() > result.val.length()) { result.token = Tokens.get(i); result.val = "
    "Texts.get(i); }");
  L("        }");
  L("        return result;");
  L("     }");
  L("/////////////////////// Actions ///////////////////////////");
  o += CLikeActionFunctions(plan, "String");
  L("//////////////////////// Rules ////////////////////////////");
  // Returns the current token's text and advances when it has the expected constant. Otherwise it
  // flushes any output, prints the message and exits with code 1.
  L("     public String ReadToken(int T) {");
  L("        if (T == Token) { String v = Value; NextToken(); return v; }");
  L("        if (Output != null) Output.flush();");
  L("        System.out.println(\"Syntax Error\");");
  L("        SyntaxError = true;");
  L("        System.exit(1);");
  L("        return \"\";");
  L("     }");
  L("     public void NextToken() {");
  L("        if (TokenList.size() > 0) {");
  L("           AToken t = TokenList.remove(0);");
  L("           Token = t.token;");
  L("           Value = t.val;");
  L("        } else {");
  L("           Token = 0;");
  L("           Value = \"\";");
  L("        }");
  L("     }");
  // Rule functions get the error text that sets SyntaxError, flushes, prints and exits. The final
  // return "" satisfies Java's rule that a String method returns on every path.
  o += CLikeRuleFunctions(q, plan, "String",
                          "SyntaxError = true; if (Output != null) Output.flush(); System.out.println(\"Syntax "
                          "Error\"); "
                          "System.exit(1); return \"\";");
  L("}");
  // Replaces every placeholder, in the class header, in main's local type and in the constructor
  // calls, so the class name matches the output file that javac expects.
  return ReplaceAll(o, "__MyCompilerTemplateName__", class_name);
}

}  // namespace ludrix::quenby
