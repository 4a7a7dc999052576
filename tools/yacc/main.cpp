// yacc: reads a yacc grammar, builds its LALR(1) table and writes a C
// parser (y.tab.c, or -b PREFIX / -o FILE; -d adds the header) or, with
// -p (Delphi), -c (C#), -j (Java), or a yacc.stpl in the working folder
// (Scheme), a parser in that language from the template of the same name.
// -v writes the state listing: yacc.lst for the template targets,
// y.output (PREFIX.output) for C.  The grammar's %verbose and %defines
// ask the same as -v and -d; bison's other directives that change nothing
// in the tables are read and reported as ignored.  Conflicts are reported on standard
// error whenever the grammar reads.  Exit status: 0 written, 1 the grammar
// or a file could not be read or written, 2 bad usage.
#include <cstdio>
#include <string>

#include "yacc/c_writer.h"
#include "yacc/grammar_reader.h"
#include "yacc/lalr_table.h"
#include "yacc/listing.h"
#include "yacc/template_writer.h"

namespace {

// Files and messages go through stdio: the program starts often and
// briefly, and C++ streams would set up their locales first.
bool ReadFile(const std::string& name, std::string* text) {
  FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return false;
  text->clear();
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text->append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteFile(const std::string& name, const std::string& text) {
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

void Error(const std::string& text) { std::fputs(text.c_str(), stderr); }

int Usage() {
  Error(
      "usage: yacc [-dv] [-p | -c | -j] [-b prefix] [-o output] grammar.y\n"
      "  -d  write the header (y.tab.h) for C\n"
      "  -v  write the state listing (y.output, or yacc.lst for the template targets)\n"
      "  -p  Delphi parser from yacc.dtpl into yacc.pas\n"
      "  -c  C# parser from yacc.ctpl into yacc.cs\n"
      "  -j  Java parser from yacc.jtpl into yacc.java\n"
      "      (without these and without -b/-o, a yacc.stpl in the working folder makes yacc.ss)\n");
  return 2;
}

bool FileExists(const std::string& name) {
  FILE* f = std::fopen(name.c_str(), "r");
  if (f) std::fclose(f);
  return f != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace yacc;
  bool header = false, listing = false, named_output = false;
  Target target = Target::C;
  std::string prefix = "y", output, grammar_file;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.size() < 2 || a[0] != '-') {
      if (!grammar_file.empty()) return Usage();
      grammar_file = a;
      continue;
    }
    for (size_t k = 1; k < a.size(); ++k) {
      char c = a[k];
      if (c == 'b' || c == 'o') {
        std::string value = a.substr(k + 1);
        if (value.empty()) {
          if (++i >= argc) return Usage();
          value = argv[i];
        }
        (c == 'b' ? prefix : output) = value;
        named_output = true;
        break;
      }
      switch (c) {
        case 'd': header = true; break;
        case 'v': listing = true; break;
        case 'p': target = Target::Delphi; break;
        case 'c': target = Target::CSharp; break;
        case 'j': target = Target::Java; break;
        case 't':
        case 'l':
        case 'r':
        case 's':
        case 'g': break;  // yacc options without effect here
        default: return Usage();
      }
    }
  }
  if (grammar_file.empty()) return Usage();
  if (target == Target::C && !named_output && FileExists(TemplateFileName(Target::Scheme))) target = Target::Scheme;

  std::string text, err;
  if (!ReadFile(grammar_file, &text)) {
    Error("yacc: cannot open " + grammar_file + "\n");
    return 1;
  }
  YGrammar g;
  if (!ReadGrammar(text, grammar_file, &g, &err)) {
    Error("yacc: " + err + "\n");
    return 1;
  }
  for (const std::string& w : g.warnings) Error("yacc: warning: " + w + "\n");
  // %verbose and %defines in the grammar ask what -v and -d ask.
  listing |= g.verbose;
  header |= g.defines;
  LalrTables t;
  if (!BuildTables(g, &t, &err)) {
    Error("yacc: " + grammar_file + ": " + err + "\n");
    return 1;
  }
  Error(ConflictReport(g, t, "yacc"));

  std::string c_base = prefix;
  if (!output.empty()) {
    c_base = output;
    if (c_base.size() > 2 && c_base.compare(c_base.size() - 2, 2, ".c") == 0) c_base.resize(c_base.size() - 2);
  }
  if (listing) {
    const std::string name = target == Target::C ? (output.empty() ? prefix + ".output" : c_base + ".output")
                                                 : "yacc.lst";
    if (!WriteFile(name, WriteListing(g, t))) {
      Error("yacc: cannot write " + name + "\n");
      return 1;
    }
  }

  if (target == Target::C) {
    std::string source, h;
    if (!WriteCParser(g, t, &source, &h, &err)) {
      Error("yacc: " + err + "\n");
      return 1;
    }
    const std::string name = output.empty() ? prefix + ".tab.c" : output;
    if (!WriteFile(name, source)) {
      Error("yacc: cannot write " + name + "\n");
      return 1;
    }
    if (header) {
      const std::string hname = !g.defines_file.empty() ? g.defines_file
                                : output.empty()        ? prefix + ".tab.h"
                                                        : c_base + ".h";
      if (!WriteFile(hname, h)) {
        Error("yacc: cannot write " + hname + "\n");
        return 1;
      }
    }
    return 0;
  }
  std::string frame;
  if (!ReadFile(TemplateFileName(target), &frame)) {
    Error(std::string("yacc: cannot open the template ") + TemplateFileName(target) + "\n");
    return 1;
  }
  std::string source;
  if (!WriteTemplateParser(g, t, target, frame, &source, &err)) {
    Error("yacc: " + err + "\n");
    return 1;
  }
  const std::string name = output.empty() ? OutputFileName(target) : output;
  if (!WriteFile(name, source)) {
    Error("yacc: cannot write " + name + "\n");
    return 1;
  }
  return 0;
}
