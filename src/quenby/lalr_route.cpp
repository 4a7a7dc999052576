// The exchange with the generator goes through fixed file names in the
// work folder, as the generator reads its template from its working
// folder; every file is written fresh before a run and removed after it,
// so a second generation never sees a listing or a source of the first.
// The generator runs as a child process with a time limit, its messages
// kept for the "YACC Output" log.
#include "quenby/lalr_route.h"

#include <cstdio>
#include <sstream>

#include "common/atomic_file.h"
#include "common/replace_all.h"
#include "quenby/compiler_build.h"
#include "quenby/compiler_generation.h"

namespace ludrix::quenby {
namespace {

// Splits text into lines at '\n' and drops one trailing '\r' from each, so CRLF and LF files give
// the same lines. A final line without a newline is kept, a text ending in "\n" gets no empty last
// line, and an empty text gives no lines at all; for example, "a\r\nb" gives {"a", "b"}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::string Slashes() { return std::string(59, '/'); }

}  // namespace

// Writes the grammar as the generator's input. Tokens in items go through SafeIdentifier, as in
// the %token lines, but rule names are written as they stand. The code of each alternative is
// joined with "\r\n" and placed between " { " and " }".
std::string YaccGrammarFile(const TQuenby& q, TargetLanguage target) {
  std::string y;
  for (const auto& token : q.Scanner.Tokens) {
    // For Delphi the ignore token is declared under the fixed name "ignore", whatever its own
    // name; every other token and target uses SafeIdentifier of the name.
    const bool ignore = IsIgnoreName(token->Name);
    y += "%token " + std::string(ignore && target == TargetLanguage::Delphi ? "ignore" : SafeIdentifier(token->Name)) +
         "\n";
  }
  y += "\n%%\n\n";
  for (const auto& rule : q.Parser.Rules) {
    for (size_t i = 0; i < rule->RightSides.size(); ++i) {
      const ARightSide& side = *rule->RightSides[i];
      std::string symbols;
      for (const ARightSideItem& item : side.Items) {
        if (item.TokenRef != -1) {
          const AToken* t = const_cast<TQuenby&>(q).Scanner.FindTokenByID(item.TokenRef);
          // An item whose token ID no longer resolves is written as "?", so the generator reports
          // it instead of the alternative silently losing a symbol.
          symbols += (t ? SafeIdentifier(t->Name) : std::string("?")) + " ";
        } else {
          symbols += q.Parser.ItemName(item) + " ";
        }
      }
      std::string code;
      for (const std::string& line : side.Code) code += line + "\r\n";
      // Braces in the user code are escaped so the generator does not take them for the ends of
      // the action; RunLalrRoute turns "\{" and "\}" back into braces in the generator's output.
      code = ReplaceAll(ReplaceAll(code, "{", "\\{"), "}", "\\}");
      // The first alternative opens with the rule name and ":", later ones with "|". An empty
      // alternative writes only the action, e.g. "         |  {  }".
      y += (i == 0 ? rule->Name + "   : " : std::string("         | ")) + symbols + " { " + code + " }\n";
    }
    y += "\t;\n\n";
  }
  y += "%%\n\n";
  return y;
}

std::vector<std::string> YaccArguments(TargetLanguage target) {
  switch (target) {
    case TargetLanguage::Delphi: return {"-p", "-v", "yacc.y"};
    case TargetLanguage::CSharp: return {"-c", "-v", "yacc.y"};
    case TargetLanguage::Java: return {"-j", "-v", "yacc.y"};
    default: return {"-v", "yacc.y"};
  }
}

std::string YaccTemplateName(TargetLanguage target) {
  switch (target) {
    case TargetLanguage::Delphi: return "yacc.dtpl";
    case TargetLanguage::CSharp: return "yacc.ctpl";
    case TargetLanguage::Java: return "yacc.jtpl";
    default: return "yacc.stpl";
  }
}

std::string YaccOutputName(TargetLanguage target) {
  switch (target) {
    case TargetLanguage::Delphi: return "yacc.pas";
    case TargetLanguage::CSharp: return "yacc.cs";
    case TargetLanguage::Java: return "yacc.java";
    default: return "yacc.ss";
  }
}

// The Java class name is substituted before anything else. A Scheme template is then returned with
// no other change. Without a line beginning with "%%", the text also comes back unchanged;
// otherwise the lines are rejoined with "\n", so CRLF endings become LF.
std::string EditTemplate(const TQuenby& q, TargetLanguage target, const std::string& text,
                         const std::string& work_folder, const std::string& class_name) {
  std::string t = text;
  if (target == TargetLanguage::Java && !class_name.empty())
    t = ReplaceAll(t, "__MyCompilerTemplateName__", class_name);
  if (target == TargetLanguage::Scheme) return t;
  std::vector<std::string> lines = Lines(t);
  size_t marker = 0;
  while (marker < lines.size() && lines[marker].rfind("%%", 0) != 0) ++marker;
  // The global code block goes directly below the first "%%" line; no marker means there is
  // nowhere to put it.
  if (marker == lines.size()) return t;
  std::vector<std::string> insert;
  if (target == TargetLanguage::Delphi) {
    // The program line first; the global code after the template's first
    // line (its uses clause, which names Free Pascal's bundled uregexpr
    // unit, so no RegExpr.pas copy is needed in the work folder); the
    // scanner section right after the marker line, below the constants
    // the generator writes there.
    (void)work_folder;
    std::vector<std::string> global{"/// Global settings: ", Slashes()};
    for (const std::string& line : q.Parser.GlobalCode) global.push_back(line);
    global.push_back(Slashes());
    global.push_back("");
    const bool has_ignore = const_cast<TQuenby&>(q).Scanner.FindIgnoreToken() != nullptr;
    std::vector<std::string> scanner = Lines(DelphiScannerSection(q, has_ignore));
    lines.insert(lines.begin() + static_cast<long>(marker) + 1, scanner.begin(), scanner.end());
    lines.insert(lines.begin() + 1, global.begin(), global.end());
    lines.insert(lines.begin(), "program MyCompiler;");
  } else {
    insert.push_back(Slashes());
    insert.push_back("/// Global settings: ");
    insert.push_back(Slashes());
    for (const std::string& line : q.Parser.GlobalCode) insert.push_back(line);
    insert.push_back(Slashes());
    insert.push_back("");
  }
  // For Delphi, insert is empty, so this adds nothing; the other targets get their framed global
  // code below the marker here.
  lines.insert(lines.begin() + static_cast<long>(marker) + 1, insert.begin(), insert.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// For C# and Java, the generator's last three lines are replaced by the scanner section and the
// closing braces: two for C#, one for Java. Scheme output is wrapped in the recursive-descent head
// and tail. Delphi output is used as is, since its scanner went into the template.
std::string AssembleLalrSource(const TQuenby& q, TargetLanguage target, const std::string& tool_output,
                               const std::string& class_name, const std::string& scheme_library) {
  std::vector<std::string> lines = Lines(tool_output);
  const bool has_ignore = const_cast<TQuenby&>(q).Scanner.FindIgnoreToken() != nullptr;
  std::string out;
  switch (target) {
    case TargetLanguage::CSharp:
    case TargetLanguage::Java: {
      // An output of three lines or fewer is kept whole instead of being cut.
      if (lines.size() > 3) lines.resize(lines.size() - 3);
      for (const std::string& line : lines) out += line + "\n";
      if (target == TargetLanguage::CSharp) {
        out += CSharpScannerSection(q, has_ignore) + "\t}\n}\n";
      } else {
        out += JavaScannerSection(q, has_ignore) + "\t}\n";
        if (!class_name.empty()) out = ReplaceAll(out, "__MyCompilerTemplateName__", class_name);
      }
      break;
    }
    case TargetLanguage::Scheme:
      out = SchemeHead(q, has_ignore, scheme_library) + "\n" + tool_output + "\n" + SchemeTail();
      break;
    default: out = tool_output;
  }
  return out;
}

// Old template, output and listing files are deleted first, so a failed run cannot pick up the
// files of an earlier one. Folder names are joined by plain concatenation, so they must end with a
// separator. Only a failed write of "yacc.y" stops before the generator runs; a missing template
// is logged and the run goes on.
LalrOutcome RunLalrRoute(const TQuenby& q, TargetLanguage target, const std::string& program_folder,
                         const std::string& work_folder, const std::string& class_name) {
  LalrOutcome o;
  std::string err;
  const std::string tpl_name = YaccTemplateName(target), out_name = YaccOutputName(target);
  std::remove((work_folder + tpl_name).c_str());
  std::remove((work_folder + out_name).c_str());
  std::remove((work_folder + "yacc.lst").c_str());
  if (!WriteFileAtomically(work_folder + "yacc.y", YaccGrammarFile(q, target), &err)) {
    o.tool_output.push_back(err);
    return o;
  }
  std::string tpl;
  if (ReadWholeFile(program_folder + tpl_name, &tpl, &err)) {
    WriteFileAtomically(work_folder + tpl_name, EditTemplate(q, target, tpl, work_folder, class_name), &err);
  } else {
    o.tool_output.push_back("The template " + program_folder + tpl_name + " is missing.");
  }
  // q.ToolFolder, when set, overrides the program folder as the place of the "yacc" executable.
  const std::string generator = (q.ToolFolder.empty() ? program_folder : q.ToolFolder) + "yacc";
  std::vector<std::string> argv{generator};
  for (const std::string& a : YaccArguments(target)) argv.push_back(a);
  ProcessResult run = RunProcess(argv, work_folder, 20000);
  if (!run.started) o.tool_output.push_back("The generator " + generator + " could not be started.");
  for (const std::string& line : Lines(run.output)) o.tool_output.push_back(line);
  std::string listing;
  if (ReadWholeFile(work_folder + "yacc.lst", &listing, &err)) {
    o.statements = Lines(listing);
    std::remove((work_folder + "yacc.lst").c_str());
  }
  std::string parser;
  const bool produced = ReadWholeFile(work_folder + out_name, &parser, &err);
  std::remove((work_folder + out_name).c_str());
  if (target != TargetLanguage::Scheme) std::remove((work_folder + tpl_name).c_str());
  // The source is set only when the generator produced its output file. The listing and the
  // messages are returned either way, for the logs.
  if (!produced) return o;
  parser = ReplaceAll(ReplaceAll(parser, "\\{", "{"), "\\}", "}");
  // The Scheme head loads its regular-expression library from "pregexp.ss" in the program folder;
  // the other targets ignore this path.
  o.source = AssembleLalrSource(q, target, parser, class_name, program_folder + "pregexp.ss");
  return o;
}

}  // namespace ludrix::quenby
