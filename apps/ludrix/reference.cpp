// The manual page walks the groups in help order and lists every command
// with its usage line, summary and options; text from the table is escaped
// for roff (a backslash, a line-leading dot or quote, and the hyphens of
// option names, which man would otherwise print as typographic dashes).
//
// The completion script is one shell function with the table compiled into
// nested case statements: the first word offers the groups, the second the
// commands of the group (a group that is one command, like "grade", goes
// straight to its options), later words the options of the command when the
// word starts with "-", and file names otherwise.  An option that takes a
// value completes its value as a file name.
#include "reference.h"

#include <sstream>

#include "command.h"

namespace ludrix::cli {
namespace {

std::string Roff(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\\') {
      out += "\\e";
    } else if (ch == '-') {
      out += "\\-";
    } else {
      out += ch;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string Lines(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out += Roff(line) + "\n";
  return out;
}

bool SingleCommand(const std::vector<const Command*>& commands) {
  return commands.size() == 1 && commands[0]->name.empty();
}

void ManualCommand(const Command& c, std::ostream& out) {
  out << ".TP\n.B " << Roff(UsageLine(c)) << "\n" << Roff(c.summary) << "\n";
  if (c.options.empty()) return;
  out << ".RS\n";
  for (const OptionSpec& o : c.options) {
    // the tag of .TP is one line: bold name, then the value in italics
    if (o.value_name.empty()) {
      out << ".TP\n.B " << Roff(o.name) << "\n";
    } else {
      out << ".TP\n.BI \"" << Roff(o.name) << " \" " << Roff(o.value_name) << "\n";
    }
    out << Roff(o.help) << "\n";
  }
  out << ".RE\n";
}

// Words for compgen -W; none of the table's names holds blanks or quotes.
std::string Words(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

void CompletionOptions(const Command& c, const std::string& indent, std::ostream& out) {
  std::vector<std::string> all{"--help"}, valued;
  for (const OptionSpec& o : c.options) {
    all.push_back(o.name);
    if (!o.value_name.empty()) valued.push_back(o.name);
  }
  out << indent << "words=\"" << Words(all) << "\"; valued=\"" << Words(valued) << "\";;\n";
}

std::string Html(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

void HtmlCommand(const Command& c, std::ostream& out) {
  out << "<dt><code>" << Html(UsageLine(c)) << "</code></dt>\n<dd>" << Html(c.summary);
  if (!c.options.empty()) {
    out << "\n<table>\n";
    for (const OptionSpec& o : c.options) {
      out << "<tr><td><code>" << Html(o.name + (o.value_name.empty() ? "" : " " + o.value_name)) << "</code></td><td>"
          << Html(o.help) << "</td></tr>\n";
    }
    out << "</table>";
  }
  out << "</dd>\n";
}

}  // namespace

std::string HtmlReference(const std::string& version) {
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>ludrix — Ludrix manual</title>"
         "<link rel=\"stylesheet\" href=\"style.css\"></head>\n<body>\n<header><h1>ludrix "
      << Html(version) << "</h1></header>\n"
      << "<nav><a href=\"index.html\">Ludrix</a><a href=\"kelvane.html\">Kelvane</a><a href=\"sorvel.html\">Sorvel</a>"
         "<a href=\"tarnik.html\">Tarnik</a><a href=\"quenby.html\">Quenby</a><a href=\"ostrel.html\">Ostrel</a>"
         "<a href=\"formats.html\">File formats</a><a href=\"ludrix.html\">Command line</a></nav>\n"
      << "<p>" << Html(kToolDescription) << "</p>\n"
      << "<p>Every group and command prints its help with <code>--help</code>; <code>man ludrix</code> has the same "
         "reference.  Exit status: 0 success or yes, 1 a negative answer (invalid, rejected, not equivalent), 2 bad "
         "usage or unreadable input.</p>\n";
  for (const CommandGroup& g : CommandGroups()) {
    out << "<h2 id=\"" << Html(g.name) << "\">" << Html(g.name) << "</h2>\n<p>" << Html(g.summary) << "</p>\n<dl>\n";
    for (const Command* c : CommandsOf(g.name)) HtmlCommand(*c, out);
    out << "</dl>\n";
  }
  out << "</body></html>\n";
  return out.str();
}

std::string ManualPage(const std::string& version) {
  std::ostringstream out;
  out << ".TH LUDRIX 1 \"\" \"Ludrix " << Roff(version) << "\" \"User Commands\"\n"
      << ".SH NAME\nludrix \\- automata, expressions, grammars, compilers and T\\-diagrams on the command line\n"
      << ".SH SYNOPSIS\n.B ludrix\n.RB [ \\-\\-help ]\n.RB [ \\-\\-version ]\n.I GROUP COMMAND\n.RI [ ARGS... ]\n"
      << ".SH DESCRIPTION\n"
      << Lines(kToolDescription) << ".PP\nEvery group and every command prints its own help with\n.BR \\-\\-help .\n"
      << "Results go to standard output (or to the file of\n.BR \\-o );\nan error is one line on standard error.\n"
      << "Questions the libraries would ask are answered by options, and the answer is No by default.\n";
  for (const CommandGroup& g : CommandGroups()) {
    out << ".SH " << Roff(g.name == "grade" ? "GRADING" : "COMMANDS: " + g.name) << "\n" << Roff(g.summary) << "\n";
    for (const Command* c : CommandsOf(g.name)) ManualCommand(*c, out);
  }
  out << ".SH EXIT STATUS\n.TP\n.B 0\nsuccess, or a positive answer\n.TP\n.B 1\n"
         "a negative answer: invalid, rejected, not equivalent\n.TP\n.B 2\nbad usage or unreadable input\n"
      << ".SH FILES\n.TP\n.I /usr/share/ludrix\nlanguage files, schemas, templates, examples and the HTML manual\n"
         "(share/ludrix of the installation prefix)\n"
      << ".SH SEE ALSO\n.BR kelvane (1),\n.BR sorvel (1),\n.BR tarnik (1),\n.BR quenby (1),\n.BR ostrel (1)\n"
         "are the suite's desktop programs; their manual is /usr/share/ludrix/help/index.html.\n";
  return out.str();
}

std::string BashCompletion() {
  std::ostringstream out;
  std::vector<std::string> groups{"--help", "--version"};
  for (const CommandGroup& g : CommandGroups()) groups.push_back(g.name);
  out << "# bash completion for ludrix; generated from the command table of ludrix itself.\n"
      << "_ludrix() {\n"
      << "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
      << "  local words=\"\" valued=\"\" group=\"${COMP_WORDS[1]}\" command=\"${COMP_WORDS[2]}\"\n"
      << "  COMPREPLY=()\n"
      << "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
      << "    COMPREPLY=($(compgen -W \"" << Words(groups) << "\" -- \"$cur\"))\n"
      << "    return 0\n  fi\n"
      << "  case \"$group\" in\n";
  for (const CommandGroup& g : CommandGroups()) {
    std::vector<const Command*> commands = CommandsOf(g.name);
    out << "    " << g.name << ")\n";
    if (SingleCommand(commands)) {
      CompletionOptions(*commands[0], "      ", out);
      continue;
    }
    std::vector<std::string> names{"--help"};
    for (const Command* c : commands) names.push_back(c->name);
    out << "      if [ \"$COMP_CWORD\" -eq 2 ]; then\n"
        << "        COMPREPLY=($(compgen -W \"" << Words(names) << "\" -- \"$cur\"))\n"
        << "        return 0\n      fi\n"
        << "      case \"$command\" in\n";
    for (const Command* c : commands) {
      out << "        " << c->name << ")\n";
      CompletionOptions(*c, "          ", out);
    }
    out << "        *) return 0;;\n      esac;;\n";
  }
  out << "    *) return 0;;\n  esac\n"
      << "  if [ -n \"$valued\" ] && [ -n \"$prev\" ]; then\n"
      << "    case \" $valued \" in\n"
      << "      *\" $prev \"*) COMPREPLY=($(compgen -f -- \"$cur\")); return 0;;\n"
      << "    esac\n"
      << "  fi\n"
      << "  if [[ \"$cur\" == -* ]]; then\n"
      << "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
      << "  else\n"
      << "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      << "  fi\n"
      << "  return 0\n"
      << "}\n"
      << "complete -o filenames -o bashdefault -F _ludrix ludrix\n";
  return out.str();
}

}  // namespace ludrix::cli
