// The reader works in one pass over the text with a small lexer that knows
// yacc's lexical forms (names, character literals, tags, numbers, brace
// blocks with C strings and comments inside).  Symbols are collected under
// provisional numbers while reading, because a name's class is known only
// at the end (a token is declared or never has a rule); the final pass
// numbers them terminals-first as yacc does and fills in the rules'
// precedence.
#include "yacc/grammar_reader.h"

#include <cctype>
#include <map>

namespace yacc {
namespace {

// Mark is "%%", LBlock is "%{", Percent is a directive with its name in text, and Action is any
// brace block. Other is either a single character with no meaning of its own or a failed read; the
// two differ by whether an error was set.
enum class Tok { End, Ident, Char, String, Number, Tag, Percent, Mark, LBlock, Action, Colon, Semi, Bar, Equal, Other };

struct Lexeme {
  Tok kind = Tok::End;
  std::string text;  // the name, the directive after %, the tag, the action body
  int value = 0;     // numbers and character codes
  int line = 0;
};

class Lexer {
 public:
  // The lexer keeps a reference to the text, which must outlive it. pos and line are public so the
  // reader can save and restore them around a second lookahead.
  Lexer(const std::string& text, const std::string& file) : s_(text), file_(file) {}

  size_t pos = 0;
  int line = 1;
  std::string error;

  // Keeps only the first message, so a later failure during unwinding cannot hide the cause. It
  // returns false so callers can return its result directly.
  bool Fail(int at_line, const std::string& what) {
    if (error.empty()) error = file_ + ":" + std::to_string(at_line) + ": " + what;
    return false;
  }

  // Skips white space and comments; false on an unterminated comment.
  bool SkipSpace() {
    while (pos < s_.size()) {
      char c = s_[pos];
      if (c == '\n') {
        ++line;
        ++pos;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos;
      } else if (c == '/' && pos + 1 < s_.size() && s_[pos + 1] == '*') {
        // A block comment's newlines are counted with CountLines. A line comment stops before its
        // newline, which the next pass of the loop counts.
        int start = line;
        size_t e = s_.find("*/", pos + 2);
        if (e == std::string::npos) return Fail(start, "unterminated comment");
        CountLines(pos, e + 2);
        pos = e + 2;
      } else if (c == '/' && pos + 1 < s_.size() && s_[pos + 1] == '/') {
        while (pos < s_.size() && s_[pos] != '\n') ++pos;
      } else {
        break;
      }
    }
    return true;
  }

  // One lexeme; Tok::Other with an error set means the text cannot be read.
  Lexeme Next() {
    Lexeme l;
    if (!SkipSpace()) {
      l.kind = Tok::Other;
      return l;
    }
    l.line = line;
    if (pos >= s_.size()) return l;
    char c = s_[pos];
    // Names may contain and begin with '.' and '$', as well as letters, digits and '_'.
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$') {
      size_t b = pos;
      while (pos < s_.size() &&
             (std::isalnum(static_cast<unsigned char>(s_[pos])) || s_[pos] == '_' || s_[pos] == '.' || s_[pos] == '$'))
        ++pos;
      l.kind = Tok::Ident;
      l.text = s_.substr(b, pos - b);
      return l;
    }
    // Numbers saturate at 1000000000, so a long string of digits cannot overflow an int. Limits
    // such as the 65535 cap on token numbers are checked by the reader.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      long v = 0;
      while (pos < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos]))) {
        v = v * 10 + (s_[pos] - '0');
        if (v > 1000000000) v = 1000000000;
        ++pos;
      }
      l.kind = Tok::Number;
      l.value = static_cast<int>(v);
      return l;
    }
    if (c == '\'') return ReadChar(l);
    if (c == '"') {
      // A C string: the arguments of %define, %defines, %require and the
      // like; as a token name it is refused where symbols are read.
      size_t e = pos + 1;
      while (e < s_.size() && s_[e] != '"' && s_[e] != '\n') e += s_[e] == '\\' && e + 1 < s_.size() ? 2 : 1;
      if (e >= s_.size() || s_[e] != '"') {
        Fail(line, "unterminated string");
        l.kind = Tok::Other;
        return l;
      }
      l.kind = Tok::String;
      l.text = s_.substr(pos + 1, e - pos - 1);
      pos = e + 1;
      return l;
    }
    if (c == '<') {
      // A tag must close with '>' on the same line; a newline first is an error.
      size_t e = s_.find_first_of(">\n", pos + 1);
      if (e == std::string::npos || s_[e] != '>') {
        Fail(line, "unterminated type tag");
        l.kind = Tok::Other;
        return l;
      }
      l.kind = Tok::Tag;
      l.text = s_.substr(pos + 1, e - pos - 1);
      pos = e + 1;
      return l;
    }
    if (c == '{') return ReadBlock(l);
    if (c == '%') {
      if (pos + 1 < s_.size() && s_[pos + 1] == '%') {
        pos += 2;
        l.kind = Tok::Mark;
        return l;
      }
      if (pos + 1 < s_.size() && s_[pos + 1] == '{') {
        pos += 2;
        l.kind = Tok::LBlock;
        return l;
      }
      // Apart from "%%" and "%{", a directive's name runs over letters, digits, '_' and '-', so
      // "%error-verbose" gives "error-verbose". A bare "%" followed by none of the old
      // one-character spellings gives an empty name, which Declarations reports as unknown.
      size_t b = ++pos;
      while (pos < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos])) || s_[pos] == '_' || s_[pos] == '-'))
        ++pos;
      l.kind = Tok::Percent;
      l.text = s_.substr(b, pos - b);
      if (l.text.empty()) {
        // "%<" "%>" "%=" "%0" "%2" "%\" are old spellings of the precedence directives.
        if (pos < s_.size() && std::string("<>=20\\").find(s_[pos]) != std::string::npos) {
          char d = s_[pos++];
          l.text = d == '<'   ? "left"
                   : d == '>' ? "right"
                   : d == '2' ? "nonassoc"
                   : d == '0' ? "token"
                   : d == '=' ? "prec"
                              : "nonassoc";
        }
      }
      return l;
    }
    ++pos;
    // ':', ';', '|' and '=' have kinds of their own. Any other single character is Other with no
    // error set, which LexFailed tells apart from a failed read.
    l.kind = c == ':' ? Tok::Colon : c == ';' ? Tok::Semi : c == '|' ? Tok::Bar : c == '=' ? Tok::Equal : Tok::Other;
    l.text = std::string(1, c);
    return l;
  }

  // The text of a %{ ... %} block; pos is just after "%{".
  bool ReadCodeBlock(std::string* out) {
    // Looks for the first "%}" without regard to strings or comments. It counts the lines in
    // between so later messages point to the right line.
    int start = line;
    size_t e = s_.find("%}", pos);
    if (e == std::string::npos) return Fail(start, "unterminated %{ block");
    *out = s_.substr(pos, e - pos);
    CountLines(pos, e);
    pos = e + 2;
    return true;
  }

  // Everything after pos, unchanged; after the second %% this is the epilogue.
  std::string Rest() const { return pos < s_.size() ? s_.substr(pos) : std::string(); }

 private:
  const std::string& s_;
  std::string file_;

  void CountLines(size_t from, size_t to) {
    for (size_t i = from; i < to && i < s_.size(); ++i)
      if (s_[i] == '\n') ++line;
  }

  // The escapes handled are \n, \t, \r, \b, \f, \v and \a; \x with hex digits, read while the
  // value is below 256; and octal with up to three digits. Any other escaped character stands for
  // itself, so '\q' is 'q'. Code 0 and codes above 255 are refused, so '\0' fails. l.text keeps
  // the literal with its quotes and becomes the symbol's name.
  Lexeme ReadChar(Lexeme& l) {
    size_t b = pos++;
    int v = 0;
    if (pos >= s_.size() || s_[pos] == '\n') {
      Fail(line, "unterminated character literal");
      l.kind = Tok::Other;
      return l;
    }
    if (s_[pos] == '\\') {
      ++pos;
      if (pos >= s_.size()) {
        Fail(line, "unterminated character literal");
        l.kind = Tok::Other;
        return l;
      }
      char e = s_[pos++];
      switch (e) {
        case 'n': v = '\n'; break;
        case 't': v = '\t'; break;
        case 'r': v = '\r'; break;
        case 'b': v = '\b'; break;
        case 'f': v = '\f'; break;
        case 'v': v = '\v'; break;
        case 'a': v = 7; break;
        case 'x':
          while (pos < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos])) && v < 256) {
            char h = s_[pos++];
            v = v * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
          }
          break;
        default:
          if (e >= '0' && e <= '7') {
            v = e - '0';
            for (int k = 0; k < 2 && pos < s_.size() && s_[pos] >= '0' && s_[pos] <= '7'; ++k)
              v = v * 8 + (s_[pos++] - '0');
          } else {
            v = static_cast<unsigned char>(e);
          }
      }
    } else {
      v = static_cast<unsigned char>(s_[pos++]);
    }
    if (pos >= s_.size() || s_[pos] != '\'') {
      Fail(line, "unterminated character literal");
      l.kind = Tok::Other;
      return l;
    }
    ++pos;
    if (v == 0 || v > 255) {
      Fail(line, "character literal " + s_.substr(b, pos - b) + " out of range");
      l.kind = Tok::Other;
      return l;
    }
    l.kind = Tok::Char;
    l.value = v;
    l.text = s_.substr(b, pos - b);
    return l;
  }

  // A brace block with nested braces; C strings, character constants and
  // comments inside may hold braces of their own.  "\{" and "\}" (written
  // by Quenby for braces in semantic code) are kept as they stand.
  Lexeme ReadBlock(Lexeme& l) {
    // Only braces outside quotes and comments change depth, so a '}' inside a string does not
    // close the block. A backslash skips two characters, which keeps "\{" and "\}" out of the
    // count. An unterminated block comment ends the loop and gives the same error as a missing
    // '}'. The returned text excludes the outer braces.
    int start = line;
    size_t b = ++pos;
    int depth = 1;
    while (pos < s_.size()) {
      char c = s_[pos];
      if (c == '\n') {
        ++line;
        ++pos;
      } else if (c == '\\') {
        pos += 2;
        // Counts the line when the escaped character was a newline.
        if (pos <= s_.size() && s_[pos - 1] == '\n') ++line;
      } else if (c == '"' || c == '\'') {
        ++pos;
        while (pos < s_.size() && s_[pos] != c && s_[pos] != '\n') {
          if (s_[pos] == '\\' && pos + 1 < s_.size()) {
            if (s_[pos + 1] == '\n') ++line;
            ++pos;
          }
          ++pos;
        }
        if (pos < s_.size() && s_[pos] == c) ++pos;
      } else if (c == '/' && pos + 1 < s_.size() && s_[pos + 1] == '*') {
        size_t e = s_.find("*/", pos + 2);
        if (e == std::string::npos) break;
        CountLines(pos, e + 2);
        pos = e + 2;
      } else if (c == '/' && pos + 1 < s_.size() && s_[pos + 1] == '/') {
        while (pos < s_.size() && s_[pos] != '\n') ++pos;
      } else if (c == '{') {
        ++depth;
        ++pos;
      } else if (c == '}') {
        if (--depth == 0) {
          l.kind = Tok::Action;
          l.text = s_.substr(b, pos - b);
          ++pos;
          return l;
        }
        ++pos;
      } else {
        ++pos;
      }
    }
    Fail(start, "unterminated action or block");
    l.kind = Tok::Other;
    return l;
  }
};

// One message shared by both places a quoted string can appear as a symbol: a declaration list and
// a rule.
const char* const kStringTokens = "string literals as token names are not supported";

// Symbols while reading: the class is settled at the end.
struct TempSymbol {
  YSymbol sym;
  int kind = 0;  // 0 not yet known, 1 token, 2 nonterminal
  // The index in syms_, so the order of first appearance; Finish numbers terminals and
  // nonterminals in this order.
  int order = 0;
};

// The reader takes lexemes through a single lookahead slot. It builds syms_ and rules_ over
// provisional numbers, and Finish maps them to final numbers and writes them into the grammar.
class Reader {
 public:
  Reader(const std::string& text, const std::string& file, YGrammar* g) : lex_(text, file), g_(g), file_(file) {
    // "error" is interned first and marked as a token, so a grammar can use it without declaring
    // it.
    syms_[Intern("error", 1)].kind = 1;
  }

  bool Run(std::string* err) {
    // The phases run in order and stop at the first failure. When no message was recorded, a
    // generic one naming the file is used.
    bool ok = Declarations() && Rules() && Finish();
    if (!ok) *err = lex_.error.empty() ? file_ + ": cannot read the grammar" : lex_.error;
    return ok;
  }

 private:
  Lexer lex_;
  YGrammar* g_;
  std::string file_;
  std::vector<TempSymbol> syms_;
  // by_name_ maps a name to its provisional number. by_char_ maps a character code to its symbol,
  // so different spellings of one code share a symbol.
  std::map<std::string, int> by_name_;
  std::map<int, int> by_char_;
  // Counts the precedence declarations read so far; each one gives its symbols the next number, so
  // later lines get higher levels.
  int prec_level_ = 0;
  int midrule_count_ = 0;
  std::string start_name_;
  int start_line_ = 0;
  std::vector<YRule> rules_;  // over provisional numbers
  Lexeme peeked_;
  bool has_peeked_ = false;

  // Next and Peek share one slot: Peek fills it, and Next empties it before asking the lexer
  // again.
  Lexeme Next() {
    if (has_peeked_) {
      has_peeked_ = false;
      return peeked_;
    }
    return lex_.Next();
  }
  Lexeme Peek() {
    if (!has_peeked_) {
      peeked_ = lex_.Next();
      has_peeked_ = true;
    }
    return peeked_;
  }
  bool Fail(int line, const std::string& what) { return lex_.Fail(line, what); }
  // Other with an error set means the lexer could not read the text. Without one, it is only an
  // unexpected character.
  bool LexFailed(const Lexeme& l) { return l.kind == Tok::Other && !lex_.error.empty(); }

  // The first occurrence's line is kept, and later messages about the symbol use it.
  int Intern(const std::string& name, int line) {
    auto it = by_name_.find(name);
    if (it != by_name_.end()) return it->second;
    TempSymbol t;
    t.sym.name = name;
    t.sym.line = line;
    t.order = static_cast<int>(syms_.size());
    syms_.push_back(t);
    by_name_[name] = t.order;
    return t.order;
  }
  // Literals are looked up by character code, so two spellings of one code resolve to the symbol
  // named by whichever came first. A character literal is always a token, and its value is its
  // code.
  int InternChar(const Lexeme& l) {
    auto it = by_char_.find(l.value);
    if (it != by_char_.end()) return it->second;
    int i = Intern(l.text, l.line);
    syms_[i].kind = 1;
    syms_[i].sym.value = l.value;
    by_char_[l.value] = i;
    return i;
  }

  // A declaration's list of symbols, up to the next directive or %%.
  bool SymbolList(const std::string& directive, int line) {
    // Each precedence directive opens a new level, even when it lists nothing. A tag applies to
    // every symbol after it until the next tag. A number right after a symbol sets that symbol's
    // token number, as in "%token NUM 300"; last is reset afterwards, so a second number ends the
    // list. Semicolons are skipped, except in %type, where ';' ends the list. The list ends at any
    // lexeme it does not take, such as the next directive.
    std::string tag;
    const bool is_token = directive == "token" || directive == "term";
    const bool is_prec = directive == "left" || directive == "right" || directive == "nonassoc" ||
                         directive == "binary";
    const bool is_type = directive == "type";
    if (is_prec) ++prec_level_;
    int last = -1;
    for (;;) {
      Lexeme l = Peek();
      if (l.kind == Tok::Tag) {
        Next();
        tag = l.text;
      } else if (l.kind == Tok::Ident || l.kind == Tok::Char) {
        Next();
        int s = l.kind == Tok::Char ? InternChar(l) : Intern(l.text, l.line);
        TempSymbol& t = syms_[s];
        if (is_token || is_prec) {
          if (t.kind == 2) return Fail(l.line, "\"" + l.text + "\" is declared a nonterminal and a token");
          t.kind = 1;
        }
        if (is_prec) {
          if (t.sym.prec != 0)
            g_->warnings.push_back(file_ + ":" + std::to_string(l.line) + ": the precedence of \"" + l.text +
                                   "\" is declared again; the later declaration holds");
          t.sym.prec = prec_level_;
          t.sym.assoc = directive == "left" ? Assoc::Left : directive == "right" ? Assoc::Right : Assoc::NonAssoc;
        }
        if (!tag.empty()) {
          if (!t.sym.tag.empty() && t.sym.tag != tag)
            return Fail(l.line, "\"" + l.text + "\" is given two types, <" + t.sym.tag + "> and <" + tag + ">");
          t.sym.tag = tag;
        }
        last = s;
      } else if (l.kind == Tok::Number && (is_token || is_prec) && last >= 0) {
        Next();
        // Token numbers must lie in 1..65535.
        if (l.value <= 0) return Fail(l.line, "illegal token number");
        // The parsers map token numbers through a table as long as the largest.
        if (l.value > 65535) return Fail(l.line, "token number " + std::to_string(l.value) + " is above 65535");
        syms_[last].sym.value = l.value;
        last = -1;
      } else if (l.kind == Tok::Semi && !is_type) {
        Next();
      } else if (l.kind == Tok::String) {
        return Fail(l.line, kStringTokens);
      } else {
        if (LexFailed(l)) return false;
        if (is_type && tag.empty()) return Fail(line, "%type needs a <tag>");
        return true;
      }
    }
  }

  // What a directive of bison's takes: a string, a name or a braced block
  // on its own line, read only as far as it belongs to the directive.
  Lexeme Argument(int line, bool names) {
    // Returns an empty Lexeme (kind End) unless the next lexeme fits and is on the directive's own
    // line. That way "%defines" followed by a rule on the next line does not swallow it. Callers
    // check the kind.
    Lexeme v = Peek();
    const bool fits = v.kind == Tok::String || v.kind == Tok::Action || v.kind == Tok::Number ||
                      (names && v.kind == Tok::Ident);
    if (!fits || v.line != line) return Lexeme();
    return Next();
  }

  void Ignored(int line, const std::string& what) {
    g_->warnings.push_back(file_ + ":" + std::to_string(line) + ": " + what +
                           " is ignored: it changes nothing in the LALR(1) tables");
  }

  static bool IsBisonDirective(const std::string& d) {
    static const char* const kNames[] = {"define",         "code",
                                         "verbose",        "defines",
                                         "header",         "error-verbose",
                                         "require",        "language",
                                         "skeleton",       "output",
                                         "file-prefix",    "name-prefix",
                                         "no-lines",       "glr-parser",
                                         "initial-action", "destructor",
                                         "printer",        "param",
                                         "parse-param",    "lex-param",
                                         "yacc",           "fixed-output-files"};
    for (const char* n : kNames)
      if (d == n) return true;
    return false;
  }

  // %code top goes before the includes. requires and provides go both into the header and into the
  // source prologue, and unqualified %code goes into the source only. %define api.value.type with
  // a braced value sets the YYSTYPE type, and lr.type with any value but lalr draws a warning.
  // %glr-parser, and %language other than C, fail. Other directives are accepted with a warning,
  // so bison grammars still read.
  bool BisonDirective(const std::string& d, int line) {
    if (d == "verbose") {
      g_->verbose = true;
    } else if (d == "defines" || d == "header") {
      g_->defines = true;
      Lexeme file = Argument(line, false);
      if (file.kind == Tok::String) g_->defines_file = file.text;
    } else if (d == "glr-parser") {
      return Fail(line, "%glr-parser asks for a GLR parser; this yacc builds LALR(1) parsers");
    } else if (d == "language") {
      Lexeme lang = Argument(line, false);
      if (lang.kind == Tok::String && lang.text != "c" && lang.text != "C")
        return Fail(line, "%language \"" + lang.text + "\": this yacc writes C (and its own templates)");
    } else if (d == "code") {
      Lexeme qualifier = Peek();
      std::string where;
      // The qualifier must be on the directive's line; otherwise the code is unqualified.
      if (qualifier.kind == Tok::Ident && qualifier.line == line) where = Next().text;
      Lexeme body = Next();
      if (body.kind != Tok::Action) return LexFailed(body) ? false : Fail(line, "%code needs a { ... } body");
      if (where == "top") {
        g_->top_code.push_back(body.text);
      } else if (where == "requires" || where == "provides") {
        g_->header_code.push_back(body.text);
        g_->prologue.push_back(body.text);
      } else if (where.empty()) {
        g_->prologue.push_back(body.text);
      } else {
        Ignored(line, "%code " + where);
      }
    } else if (d == "define") {
      Lexeme name = Next();
      if (name.kind != Tok::Ident) return LexFailed(name) ? false : Fail(line, "%define needs a variable name");
      Lexeme value = Argument(line, true);
      if (name.text == "api.value.type" && value.kind == Tok::Action) {
        g_->value_type = value.text;
      } else if (name.text == "lr.type" && value.text != "lalr") {
        g_->warnings.push_back(file_ + ":" + std::to_string(line) + ": %define lr.type " + value.text +
                               " is ignored: the tables are LALR(1)");
      } else {
        Ignored(line, "%define " + name.text);
      }
    } else if (d == "initial-action" || d == "destructor" || d == "printer" || d == "param" || d == "parse-param" ||
               d == "lex-param") {
      Lexeme body = Next();
      if (body.kind != Tok::Action) return LexFailed(body) ? false : Fail(line, "%" + d + " needs a { ... } body");
      // %destructor and %printer name the symbols they apply to
      if (d == "destructor" || d == "printer") {
        while (Peek().kind == Tok::Ident || Peek().kind == Tok::Tag || Peek().kind == Tok::Char) Next();
      }
      Ignored(line, "%" + d);
    } else {
      // Consumes an argument only when one is on the directive's line.
      Argument(line, false);
      Ignored(line, "%" + d);
    }
    return true;
  }

  // %nterm [<tag>] names...: nonterminals declared ahead of their rules.
  bool NontermList(int line) {
    // The symbols become nonterminals that still need rules; Finish fails for any that gets none.
    // A tag applies to the names after it.
    std::string tag;
    for (;;) {
      Lexeme l = Peek();
      if (l.kind == Tok::Tag) {
        Next();
        tag = l.text;
      } else if (l.kind == Tok::Ident) {
        Next();
        TempSymbol& t = syms_[Intern(l.text, l.line)];
        if (t.kind == 1) return Fail(l.line, "\"" + l.text + "\" is declared a nonterminal and a token");
        t.kind = 2;
        if (!tag.empty()) t.sym.tag = tag;
      } else {
        if (LexFailed(l)) return false;
        (void)line;
        return true;
      }
    }
  }

  bool Declarations() {
    for (;;) {
      // Reads one item per pass until the first %%. Each %{ block is added to the prologue in the
      // order it appears.
      Lexeme l = Next();
      switch (l.kind) {
        case Tok::End: return Fail(l.line, "no rules section (missing %%)");
        case Tok::Mark: return true;
        case Tok::LBlock: {
          std::string code;
          if (!lex_.ReadCodeBlock(&code)) return false;
          g_->prologue.push_back(code);
          break;
        }
        case Tok::Percent: {
          const std::string& d = l.text;
          if (d == "token" || d == "term" || d == "left" || d == "right" || d == "nonassoc" || d == "binary" ||
              d == "type") {
            if (!SymbolList(d, l.line)) return false;
          } else if (d == "precedence") {
            // Precedence without associativity: a tie of levels is an
            // error either way, so it reads as %nonassoc.
            if (!SymbolList("nonassoc", l.line)) return false;
          } else if (d == "nterm") {
            if (!NontermList(l.line)) return false;
          } else if (IsBisonDirective(d)) {
            if (!BisonDirective(d, l.line)) return false;
          } else if (d == "start") {
            Lexeme n = Next();
            if (n.kind != Tok::Ident) return Fail(l.line, "%start needs a nonterminal name");
            if (!start_name_.empty()) return Fail(l.line, "%start is declared twice");
            start_name_ = n.text;
            start_line_ = n.line;
          } else if (d == "union") {
            Lexeme b = Next();
            if (b.kind != Tok::Action) return LexFailed(b) ? false : Fail(l.line, "%union needs a { ... } body");
            if (!g_->union_text.empty()) return Fail(l.line, "%union is declared twice");
            // The lexer strips the braces, so they are put back around the union body.
            g_->union_text = "{" + b.text + "}";
          } else if (d == "expect" || d == "expect-rr") {
            Lexeme n = Next();
            if (n.kind != Tok::Number) return Fail(l.line, "%" + d + " needs a number");
            (d == "expect" ? g_->expect : g_->expect_rr) = n.value;
          } else if (d == "pure-parser" || d == "pure_parser" || d == "debug" || d == "token-table" ||
                     d == "token_table" || d == "locations") {
            // Options that change nothing in the tables; accepted so real grammars read.
          } else if (d == "ident") {
            // %ident takes the next lexeme and drops it.
            Lexeme n = Next();
            (void)n;
          } else {
            return Fail(l.line, "unknown directive %" + d);
          }
          break;
        }
        default:
          if (LexFailed(l)) return false;
          return Fail(l.line, "unexpected \"" + l.text + "\" in the declarations");
      }
    }
  }

  // The rules section, up to the second %% or the end of the text.
  bool Rules() {
    // A rule is "name :" followed by its alternatives. The first rule's left side becomes the
    // start symbol unless %start named one. Text after the second %% is kept as the epilogue. A
    // '|' here means the previous alternatives were already closed with ';'.
    bool any = false;
    for (;;) {
      Lexeme l = Next();
      if (l.kind == Tok::End) break;
      if (l.kind == Tok::Mark) {
        g_->epilogue = lex_.Rest();
        break;
      }
      if (LexFailed(l)) return false;
      if (l.kind != Tok::Ident) {
        if (l.kind == Tok::Bar && any) return Fail(l.line, "\"|\" after \";\": the rule's alternatives already ended");
        return Fail(l.line, "a rule must start with a nonterminal name, found \"" + l.text + "\"");
      }
      Lexeme colon = Next();
      if (colon.kind != Tok::Colon) {
        if (LexFailed(colon)) return false;
        return Fail(colon.line, "expected \":\" after \"" + l.text + "\"");
      }
      int lhs = Intern(l.text, l.line);
      // A name used before as a token cannot head a rule. Marking the left side as a nonterminal
      // now also stops later token declarations from claiming it.
      if (syms_[lhs].kind == 1) return Fail(l.line, "token \"" + l.text + "\" on the left side of a rule");
      syms_[lhs].kind = 2;
      syms_[lhs].sym.defined = true;
      if (start_name_.empty() && !any) {
        start_name_ = l.text;
        start_line_ = l.line;
      }
      any = true;
      if (!Alternatives(lhs)) return false;
    }
    if (!any) return Fail(lex_.line, "the grammar has no rules");
    return true;
  }

  bool Alternatives(int lhs) {
    for (;;) {
      // Repeated ';' are swallowed. A ';' is optional: an alternative also ends where the next
      // "name :" begins.
      if (!Alternative(lhs)) return false;
      Lexeme l = Peek();
      if (l.kind == Tok::Bar) {
        Next();
        continue;
      }
      if (l.kind == Tok::Semi) {
        Next();
        while (Peek().kind == Tok::Semi) Next();
      }
      return true;
    }
  }

  // True when the next two lexemes are "name :" (the start of a new rule).
  bool AtRuleStart() {
    // The peeked lexeme stays in its slot. The one after it is read straight from the lexer, then
    // pos and line are restored, which gives a second lookahead without disturbing peeked_.
    Lexeme l = Peek();
    if (l.kind != Tok::Ident) return false;
    size_t save_pos = lex_.pos;
    int save_line = lex_.line;
    Lexeme after = lex_.Next();
    lex_.pos = save_pos;
    lex_.line = save_line;
    return after.kind == Tok::Colon;
  }

  bool Alternative(int lhs) {
    // An action is held as pending. If a symbol or another action follows it, it becomes a
    // mid-rule action; the pending action left at the end is the rule's own. For example, "a : X {
    // f(); } Y { g(); }" gives an empty rule "$$1" with f() and the rule "a : X $$1 Y" with g().
    // %prec must come after all symbols, "%empty" and "=" are skipped, and a "%prec" given twice
    // keeps the later symbol.
    YRule r;
    r.lhs = lhs;
    r.line = Peek().line;
    int prec_sym = -1;
    bool pending = false;
    std::string pending_code;
    int pending_line = 0;
    for (;;) {
      Lexeme l = Peek();
      if (l.kind == Tok::Bar || l.kind == Tok::Semi || l.kind == Tok::Mark || l.kind == Tok::End) break;
      if (AtRuleStart()) break;
      Next();
      if (l.kind == Tok::Ident || l.kind == Tok::Char) {
        if (prec_sym >= 0) return Fail(l.line, "symbols after %prec must come before it");
        if (pending) {
          MidRule(r, pending_code, pending_line);
          pending = false;
        }
        r.rhs.push_back(l.kind == Tok::Char ? InternChar(l) : Intern(l.text, l.line));
      } else if (l.kind == Tok::Action) {
        if (pending) MidRule(r, pending_code, pending_line);
        pending = true;
        pending_code = l.text;
        pending_line = l.line;
      } else if (l.kind == Tok::Equal) {
        // "= { ... }": the old form of an action.
      } else if (l.kind == Tok::Percent && (l.text == "prec")) {
        Lexeme s = Next();
        if (s.kind != Tok::Ident && s.kind != Tok::Char) return Fail(l.line, "%prec needs a symbol");
        prec_sym = s.kind == Tok::Char ? InternChar(s) : Intern(s.text, s.line);
      } else if (l.kind == Tok::Percent && l.text == "empty") {
      } else if (l.kind == Tok::String) {
        return Fail(l.line, kStringTokens);
      } else {
        if (LexFailed(l)) return false;
        return Fail(l.line, "unexpected \"" + (l.kind == Tok::Percent ? "%" + l.text : l.text) + "\" in a rule");
      }
    }
    if (pending) {
      r.has_action = true;
      r.action = pending_code;
      r.action_line = pending_line;
    }
    // The context is the right side including generated nonterminals, so $n in the final action
    // counts mid-rule actions as symbols: in the example above, $3 is Y.
    r.context = r.rhs;
    // -1 means "take the last terminal's precedence". -2 - s records a %prec symbol s; for
    // example, provisional symbol 5 is stored as -7, and Finish decodes it as -2 - (-7) = 5.
    r.prec = prec_sym >= 0 ? -2 - prec_sym : -1;  // resolved in Finish
    rules_.push_back(std::move(r));
    return true;
  }

  void MidRule(YRule& outer, const std::string& code, int line) {
    // Generated names are "$$" followed by a counter over the whole grammar. The context is the
    // outer right side so far, so $1 in a mid-rule action means the outer rule's first symbol; its
    // own right side stays empty.
    int s = Intern("$$" + std::to_string(++midrule_count_), line);
    syms_[s].kind = 2;
    syms_[s].sym.defined = true;
    YRule m;
    m.lhs = s;
    m.line = line;
    m.has_action = true;
    m.action = code;
    m.action_line = line;
    m.context = outer.rhs;
    m.mid_rule = true;
    m.prec = -1;
    rules_.push_back(std::move(m));
    outer.rhs.push_back(s);
  }

  // The final layout is $end at 0, error at 1, the other tokens in order of first appearance, then
  // $accept at ntokens, then the nonterminals in order of first appearance. Rule 0 is "$accept :
  // start $end", and the read rules follow in their order.
  bool Finish() {
    // Names used in rules but never declared or defined are an error, as
    // in yacc; names only declared with %type are nonterminals without rules.
    for (TempSymbol& t : syms_) {
      if (t.kind == 0)
        return Fail(t.sym.line,
                    "symbol \"" + t.sym.name + "\" is used, but is not defined as a token and has no rules");
      if (t.kind == 2 && !t.sym.defined) return Fail(t.sym.line, "nonterminal \"" + t.sym.name + "\" has no rules");
    }
    auto start = by_name_.find(start_name_);
    if (start == by_name_.end() || syms_[start->second].kind != 2)
      return Fail(start_line_, "the start symbol \"" + start_name_ + "\" is not a nonterminal with rules");
    // Final numbering.
    std::vector<int> map(syms_.size());
    YGrammar& g = *g_;
    g.symbols.clear();
    YSymbol end;
    end.name = "$end";
    end.terminal = true;
    end.value = 0;
    YSymbol error;
    error.name = "error";
    error.terminal = true;
    error.value = 256;
    g.symbols.push_back(end);
    auto err_it = by_name_.find("error");
    int error_tmp = err_it == by_name_.end() ? -1 : err_it->second;
    if (error_tmp >= 0) {
      // Whatever precedence, associativity or tag the grammar declared for "error" is carried over
      // to its fixed entry.
      if (syms_[error_tmp].kind != 1) return Fail(syms_[error_tmp].sym.line, "\"error\" is a reserved token");
      error.prec = syms_[error_tmp].sym.prec;
      error.assoc = syms_[error_tmp].sym.assoc;
      error.tag = syms_[error_tmp].sym.tag;
      map[error_tmp] = 1;
    }
    g.symbols.push_back(error);
    std::map<int, int> used_values;
    for (size_t i = 0; i < syms_.size(); ++i) {
      // error is already at 1, so the loop skips it.
      if (syms_[i].kind != 1 || static_cast<int>(i) == error_tmp) continue;
      map[i] = static_cast<int>(g.symbols.size());
      YSymbol s = syms_[i].sym;
      s.terminal = true;
      g.symbols.push_back(s);
    }
    // Token numbers: given ones first, then 257, 258, ... skipping those in use.
    for (YSymbol& s : g.symbols)
      if (s.value >= 0 && s.name != "$end") {
        if (used_values.count(s.value))
          return Fail(s.line, "token number " + std::to_string(s.value) + " is used twice");
        used_values[s.value] = 1;
      }
    // Tokens without a number get 257 upward in symbol order, skipping numbers already taken. With
    // "%token A B 258 C", B keeps 258, A gets 257 and C gets 259.
    int next = 257;
    for (YSymbol& s : g.symbols) {
      if (s.value >= 0) continue;
      while (used_values.count(next)) ++next;
      s.value = next++;
    }
    g.ntokens = static_cast<int>(g.symbols.size());
    YSymbol accept;
    accept.name = "$accept";
    accept.defined = true;
    g.symbols.push_back(accept);
    for (size_t i = 0; i < syms_.size(); ++i) {
      if (syms_[i].kind != 2) continue;
      map[i] = static_cast<int>(g.symbols.size());
      g.symbols.push_back(syms_[i].sym);
    }
    g.start = map[start->second];
    g.rules.clear();
    YRule r0;
    r0.lhs = g.ntokens;
    // Symbol 0 is $end, so the accept rule ends on end of input.
    r0.rhs = {g.start, 0};
    r0.context = r0.rhs;
    g.rules.reserve(rules_.size() + 1);
    g.rules.push_back(std::move(r0));
    for (YRule& r : rules_) {
      r.lhs = map[r.lhs];
      for (int& s : r.rhs) s = map[s];
      for (int& s : r.context) s = map[s];
      if (r.prec <= -2) {
        // With %prec, the rule takes the named symbol's level and associativity, which are 0 and
        // the default when the symbol was never given a precedence.
        const YSymbol& p = g.symbols[map[-2 - r.prec]];
        r.prec = p.prec;
        r.assoc = p.assoc;
      } else {
        // The precedence of the last terminal of the right side, as yacc takes it.
        r.prec = 0;
        r.assoc = Assoc::None;
        // The loop overwrites on each token, so the last terminal wins. For "e : '-' e '!'", the
        // rule takes the precedence of '!'. When the last terminal has no precedence, the rule
        // gets none, even if an earlier terminal has one.
        for (int s : r.rhs)
          if (g.IsToken(s)) {
            r.prec = g.symbols[s].prec;
            r.assoc = g.symbols[s].assoc;
          }
      }
      g.rules.push_back(std::move(r));
    }
    // Every rule has been moved into g.rules, so the emptied provisional entries are dropped.
    rules_.clear();
    return true;
  }
};

}  // namespace

// The output is reset first, so a reused YGrammar starts empty. On failure, it holds whatever the
// reader had filled in before the error.
bool ReadGrammar(const std::string& text, const std::string& file, YGrammar* out, std::string* err) {
  *out = YGrammar();
  out->file = file;
  Reader reader(text, file, out);
  return reader.Run(err);
}

}  // namespace yacc
