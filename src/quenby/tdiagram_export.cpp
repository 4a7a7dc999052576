// A generated compiler as a T-diagram the diagram editor can run: an input
// program on the left, the compiler in the middle and an output program on
// the right, so that running the diagram translates the input program's
// file into the output program's file with the compiler just built.
//
// C# and Delphi compilers run on the machine itself: the C# translation as
// a CLI program under mono, the Delphi one as the native program fpc wrote
// beside the source (without extension).  Scheme and Java compilers stand
// on an interpreter: Chez Scheme runs the source as a script, java runs the
// class file from its folder.  The compiler's command is its file, quoted
// when it holds a space, followed by the input and output placeholders.
//
// The document is written line by line in the diagram file's element
// order, with two elements the reader ignores (the compiler's NAME and
// OUTPUTFORMAT).  Values are escaped for XML attributes, so a file name
// with "&" or "<" still gives a well-formed document.
#include "common/atomic_file.h"
#include "common/file_name.h"
#include "quenby/quenby_export.h"

namespace ludrix::quenby {
namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A file name as the command line's executable: in quotes when it holds a
// space.  The result is already escaped.
std::string Quoted(const std::string& path) {
  return path.find(' ') == std::string::npos ? Escaped(path) : "&quot;" + Escaped(path) + "&quot;";
}

class DiagramLines {
 public:
  void Open(const std::string& name, const std::string& value = "", bool with_value = false) {
    Line("<" + name + (with_value ? " value=\"" + Escaped(value) + "\"" : "") + ">");
    ++depth_;
  }
  void Close(const std::string& name) {
    --depth_;
    Line("</" + name + ">");
  }
  void Empty(const std::string& name) { Line("<" + name + "/>"); }
  // escaped says the value is written as it stands.
  void Value(const std::string& name, const std::string& value, bool escaped = false) {
    Line("<" + name + " value=\"" + (escaped ? value : Escaped(value)) + "\"/>");
  }
  void Language(const std::string& name, const std::string& label, const std::string& extensions) {
    Line("<LANGUAGE value=\"" + Escaped(name) + "\" label=\"" + Escaped(label) + "\" defaultextension=\"" +
         Escaped(extensions) + "\"/>");
  }
  void Layout(int x, int y) {
    Open("LAYOUT");
    Value("X", std::to_string(x));
    Value("Y", std::to_string(y));
    Close("LAYOUT");
  }
  std::string Text() const { return text_; }

 private:
  void Line(const std::string& line) { text_ += std::string(4 * depth_, ' ') + line + "\n"; }
  std::string text_;
  int depth_ = 0;
};

struct Placed {
  int id, x, y;
};

struct Comment {
  int id;
  std::string text;
  int x, y;
};

void Program(DiagramLines& d, const Placed& at, const std::string& label) {
  d.Open("PROGRAM", std::to_string(at.id), true);
  d.Value("FILENAME", "");
  d.Value("RUNNINGON", "");
  d.Value("LABELTEXT", label);
  d.Value("LANGUAGE", "Textfile");
  d.Layout(at.x, at.y);
  d.Close("PROGRAM");
}

void Interpreter(DiagramLines& d, const std::string& command, const std::string& language) {
  d.Open("INTERPRETERS");
  d.Open("INTERPRETER", "1", true);
  d.Value("FILENAME", command);
  d.Value("RUNNINGON", "M");
  d.Value("INPUTLANGUAGE", language);
  d.Value("WRITTENIN", "Binary Executables");
  d.Layout(216, 204);
  d.Close("INTERPRETER");
  d.Close("INTERPRETERS");
}

}  // namespace

std::vector<std::pair<TargetLanguage, std::string>> RememberedCompilers::InDiagramOrder() const {
  std::vector<std::pair<TargetLanguage, std::string>> out;
  for (TargetLanguage t :
       {TargetLanguage::CSharp, TargetLanguage::Delphi, TargetLanguage::Scheme, TargetLanguage::Java}) {
    auto found = files_.find(t);
    if (found != files_.end() && !found->second.empty()) out.emplace_back(t, found->second);
  }
  return out;
}

std::string TDiagramText(TargetLanguage target, const std::string& source) {
  const bool native = target == TargetLanguage::CSharp || target == TargetLanguage::Delphi;
  const std::string n = FileBaseName(source);
  std::string name = n, command, written_in, interpreter, interpreter_language;
  if (target == TargetLanguage::CSharp) {
    command = "mono " + Quoted(WithoutExtension(source) + ".exe");
  } else if (target == TargetLanguage::Delphi) {
    command = Quoted(WithoutExtension(source));
  } else if (target == TargetLanguage::Scheme) {
    command = Quoted(source);
    written_in = interpreter_language = "Scheme";
    interpreter = "scheme --script %InFile";
  } else {
    name = WithoutExtension(n) + ".class";
    command = Quoted(WithoutExtension(source) + ".class");
    written_in = interpreter_language = "Java Bytecode";
    interpreter = "java -cp %InFilePath %InFileNoExtNoPath";
  }
  command += " %InFile %OutFile";
  if (native) written_in = "Binary Executables";

  DiagramLines d;
  d.Open("TDIAGRAM");
  d.Open("LANGUAGES");
  if (target == TargetLanguage::Scheme) d.Language("Scheme", "S", ".ss");
  if (target == TargetLanguage::Java) {
    d.Language("Java", "Java", ".java");
    d.Language("Java Bytecode", "BC", ".class");
  }
  d.Language("Textfile", "Txt", ".txt");
  d.Language("Binary Executables", "M", ".exe;.com");
  d.Close("LANGUAGES");

  d.Open("PROGRAMS");
  const int first = native ? 1 : 2, top = native ? 72 : 60;
  Program(d, {first, 120, top}, "P");
  Program(d, {first + 1, 312, top}, "P'");
  d.Close("PROGRAMS");
  if (native)
    d.Empty("INTERPRETERS");
  else
    Interpreter(d, interpreter, interpreter_language);

  d.Open("COMPILERS");
  d.Open("COMPILER", "0", true);
  d.Value("NAME", name);
  d.Value("FILENAME", command, true);
  d.Value("RUNNINGON", native ? "M" : "");
  d.Value("OUTPUTFORMAT", native ? "%OutFile" : "%outfile");
  d.Value("INPUTLANGUAGE", "Textfile");
  d.Value("OUTPUTLANGUAGE", "Textfile");
  d.Value("WRITTENIN", written_in);
  d.Layout(168, native ? 120 : 108);
  d.Close("COMPILER");
  d.Close("COMPILERS");
  d.Empty("EAS");

  std::vector<Comment> comments;
  if (native) {
    comments = {{3, n, 192, 252}, {4, "Inputfile", 120, 24}, {5, "Outputfile", 312, 24}};
  } else {
    comments = {{4, target == TargetLanguage::Scheme ? "Scheme Interpreter" : "Java Interpreter", 276, 228},
                {5, "Inputfile", 120, 24},
                {6, "Outputfile", 312, 24},
                {7, name, 204, 72}};
  }
  d.Open("COMMENTS");
  for (const Comment& c : comments) {
    d.Open("COMMENT", std::to_string(c.id), true);
    d.Value("TEXT", c.text);
    d.Layout(c.x, c.y);
    d.Close("COMMENT");
  }
  d.Close("COMMENTS");
  d.Close("TDIAGRAM");
  return d.Text();
}

bool ExportTDiagram(TargetLanguage target, const std::string& source, const std::string& file_name, std::string* err) {
  return WriteFileAtomically(file_name, TDiagramText(target, source), err);
}

}  // namespace ludrix::quenby
