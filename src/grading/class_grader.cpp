// Reading the solution and the submissions, and turning each grade into a
// row (see class_grader.h).
//
// What a file holds is found from the file itself: a ".jff" file is a
// JFLAP automaton, an XML document is an automaton when its root is
// AUTOMATON and an expression project when it is REGEXP, and plain text is an expression in language mode or a grammar
// in grammar mode.  The solution decides the mode unless --kind does: its
// text is a grammar when it holds a rule arrow.
//
// Expressions are read over the teacher's alphabet when one is given (a
// symbol outside it makes the expression unreadable, as in the expression
// editor).  Without one they are read over the solution's symbols together
// with the characters the expression itself uses, so a student who writes
// a symbol the solution lacks gets the words with it as witnesses rather
// than no grade.
#include "grading/class_grader.h"

#include <algorithm>
#include <map>

#include "automaton/automaton_file.h"
#include "automaton/automaton_validater.h"
#include "common/atomic_file.h"
#include "common/file_name.h"
#include "common/prompter.h"
#include "grading/grammar_grade.h"
#include "grammar/grammar.h"
#include "regex/regex_pipeline.h"
#include "regex/regular_expression.h"
#include "regex/sorvel_project.h"

namespace ludrix {

namespace {

enum class FileKind { Automaton, Expression, Grammar };

constexpr int kDefaultAutomatonLength = 10;
constexpr int kDefaultGrammarLength = 8;
constexpr std::size_t kPictureStates = 2000;

// The name of the root element of an XML text, "" for other text.
std::string RootElement(const std::string& text) {
  size_t at = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
  for (;;) {
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos || text[at] != '<') return "";
    if (text.compare(at, 4, "<!--") == 0) {
      at = text.find("-->", at);
      if (at == std::string::npos) return "";
      at += 3;
    } else if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0) {
      at = text.find('>', at);
      if (at == std::string::npos) return "";
      ++at;
    } else {
      size_t end = text.find_first_of(" \t\r\n/>", at + 1);
      return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }
  }
}

// The characters an expression uses besides its notation.
std::vector<std::string> ExpressionCharacters(std::string text) {
  for (size_t at; (at = text.find(kEpsilon)) != std::string::npos;) text.erase(at, 7);
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    std::string ch = text.substr(i, length);
    i += length;
    if (ch.find_first_of("+*() \t\r\n") != std::string::npos) continue;
    if (std::find(out.begin(), out.end(), ch) == out.end()) out.push_back(ch);
  }
  return out;
}

// Grading reads no positions: a file without layout is not arranged while
// it is read (the arrangement costs far more than the grade); a picture
// arranges it when it is drawn.
class NoArrangement : public AutomatonLayout {
 public:
  void ArrangeAll(TAutomaton&) override {}
  void PlaceState(TAutomaton&, AStatement&) override {}
  bool ComputeCurve(TAutomaton&, AStatement&, ATransition&) override { return false; }
  bool HasAutoCurve(TAutomaton&, AStatement&, ATransition&) override { return false; }
};

NoArrangement no_arrangement;

std::vector<std::string> Union(std::vector<std::string> a, const std::vector<std::string>& b) {
  for (const std::string& s : b)
    if (std::find(a.begin(), a.end(), s) == a.end()) a.push_back(s);
  std::stable_sort(a.begin(), a.end(),
                   [](const std::string& x, const std::string& y) { return CompareAlphabetSymbols(x, y) < 0; });
  return a;
}

// A reader's message on one line: each run of line breaks becomes a blank.
std::string OneLine(const std::string& text) {
  std::string out;
  bool in_break = false;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      in_break = true;
      continue;
    }
    if (in_break && !out.empty() && out.back() != ' ') out += ' ';
    in_break = false;
    out += c;
  }
  return out;
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ",") + s;
  return out;
}

}  // namespace

struct ClassGrader::Loaded {
  FileKind kind = FileKind::Automaton;
  RecordingPrompter prompter;
  std::unique_ptr<TAutomaton> automaton;  // an automaton file, or an expression's epsilon automaton
  std::string expression;
  std::vector<std::string> expression_alphabet;
  std::unique_ptr<grammar::TGrammar> grammar;
  std::vector<std::string> notes;
};

// The solution's words for one list of terminals, kept while submissions
// use the same terminals.
struct ClassGrader::Language {
  std::vector<std::string> terminals;
  BoundedLanguage words;
};

const char* VerdictName(Verdict v) {
  switch (v) {
    case Verdict::Right: return "right";
    case Verdict::Wrong: return "wrong";
    case Verdict::Unreadable: return "unreadable";
  }
  return "";
}

ClassGrader::ClassGrader(ClassGradeOptions options) : options_(std::move(options)) {}
ClassGrader::~ClassGrader() = default;

int ClassGrader::MaxLength() const {
  if (options_.max_length >= 0) return options_.max_length;
  return mode_ == GradeMode::Grammar ? kDefaultGrammarLength : kDefaultAutomatonLength;
}

std::string ClassGrader::FormulaText() const {
  if (mode_ == GradeMode::Language) return ScoreFormulaText(MaxLength());
  const std::string n = std::to_string(MaxLength());
  return "score = (1/" + std::to_string(MaxLength() + 1) + ") · Σ over n = 0.." + n +
         " of (words of length n derived by both grammars or by neither) / |T|^n, where T holds the terminals "
         "of both; grammars are right when they derive the same words up to length " +
         n;
}

bool ClassGrader::Load(const std::string& path, bool solution, Loaded* out, std::string* err) {
  std::string text;
  if (!ReadWholeFile(path, &text, err)) return false;
  const std::string root = RootElement(text);
  const bool jflap = FileExtension(path) == "jff";
  if (jflap || root == "AUTOMATON") {
    out->automaton = std::make_unique<TAutomaton>(out->prompter);
    out->automaton->SetLayout(&no_arrangement);
    std::string reason;
    bool ok = jflap ? LoadAutomatonFile(path, *out->automaton, &reason)
                    : LoadAutomatonText(text, *out->automaton, &reason);
    if (!ok) {
      *err = reason.empty() ? "not a readable automaton" : OneLine(reason);
      return false;
    }
    for (const std::string& m : out->prompter.messages) out->notes.push_back(OneLine(m));
    out->prompter.messages.clear();
    const TAutomaton& a = *out->automaton;
    if (!a.IsKind(kKindDEA) && !a.IsKind(kKindNEA)) {
      *err = "a " + a.GetKind() + " can not be graded: only finite automata (DEA, NEA) are compared";
      return false;
    }
    if (mode_ == GradeMode::Grammar && !solution) {
      *err = "an automaton, where a grammar is expected";
      return false;
    }
    out->kind = FileKind::Automaton;
    TAutomatonValidater validater(*out->automaton);
    if (!validater.Validate(false) && !validater.LastFault().empty())
      out->notes.push_back(a.GetKind() + " not valid: " + validater.LastFault());
    return true;
  }
  if (root == "REGEXP") {
    // An expression project: its expression, read over its own alphabet as
    // the expression editor reads it.
    SorvelProject project;
    std::string reason;
    if (!ReadSorvelProject(text, "", &project, &reason)) {
      *err = reason.empty() ? "not a readable expression project" : OneLine(reason);
      return false;
    }
    if (mode_ == GradeMode::Grammar && !solution) {
      *err = "an expression, where a grammar is expected";
      return false;
    }
    return ReadExpression(project.expression, project.alphabet, out, err);
  }
  if (!root.empty()) {
    *err = "an XML document with the root " + root + ", neither an automaton nor an expression";
    return false;
  }
  bool grammar = solution
                     ? (options_.kind == "grammar" || (options_.kind.empty() && text.find("->") != std::string::npos))
                     : mode_ == GradeMode::Grammar;
  if (grammar) {
    out->kind = FileKind::Grammar;
    out->grammar = std::make_unique<grammar::TGrammar>();
    out->grammar->ParseGrammar(text);
    std::string fault;
    if (!out->grammar->Validate(&fault)) {
      if (out->grammar->Rules.empty()) {
        *err = fault.empty() ? "no rules" : fault;
        return false;
      }
      out->notes.push_back(fault);
    }
    return true;
  }
  // One expression: surrounding blanks and line breaks do not count.
  size_t first = text.find_first_not_of(" \t\r\n"), last = text.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) {
    *err = "the file is empty";
    return false;
  }
  text = text.substr(first, last - first + 1);
  if (text.find_first_of("\r\n") != std::string::npos) {
    *err = "more than one line: a text file holds one expression";
    return false;
  }
  if (text.find("->") != std::string::npos) {
    *err = "a grammar, where an automaton or an expression is expected";
    return false;
  }
  std::vector<std::string> alphabet = alphabet_;
  if (options_.alphabet.empty()) alphabet = Union(alphabet, ExpressionCharacters(text));
  return ReadExpression(text, alphabet, out, err);
}

bool ClassGrader::ReadExpression(const std::string& text, const std::vector<std::string>& alphabet, Loaded* out,
                                 std::string* err) {
  TRE tree;
  tree.Parse(text, alphabet);
  if (!tree.Valid()) {
    *err = "invalid regular expression \"" + text + "\" over the alphabet " + Join(alphabet);
    return false;
  }
  out->kind = FileKind::Expression;
  out->expression = text;
  out->expression_alphabet = alphabet;
  out->automaton = std::make_unique<TAutomaton>(out->prompter);
  tree.BuildAutomaton(*out->automaton);
  return true;
}

bool ClassGrader::LoadSolution(const std::string& path, std::string* err) {
  mode_ = options_.kind == "grammar" ? GradeMode::Grammar : GradeMode::Language;
  alphabet_ = options_.alphabet;
  auto loaded = std::make_unique<Loaded>();
  std::string reason;
  if (!Load(path, true, loaded.get(), &reason)) {
    *err = path + ": " + reason;
    return false;
  }
  if (loaded->kind == FileKind::Grammar) {
    mode_ = GradeMode::Grammar;
    if (options_.kind == "automaton" || options_.kind == "regex") {
      *err = path + ": a grammar, where an automaton or an expression is expected";
      return false;
    }
    terminals_ = Union(options_.alphabet, loaded->grammar->Terminals());
    solution_language_ = std::make_unique<Language>();
    solution_language_->terminals = terminals_;
    GrammarGradeOptions g;
    if (!DeriveBoundedLanguage(*loaded->grammar, terminals_, MaxLength(), g.max_words, &solution_language_->words,
                               &reason)) {
      *err = path + ": " + reason;
      return false;
    }
  } else {
    if (options_.kind == "grammar") {
      *err = path + ": an automaton or an expression, where a grammar is expected";
      return false;
    }
    if (alphabet_.empty()) {
      for (const auto& item : loaded->automaton->Automaton.Alphabet) alphabet_.push_back(item->Value);
    }
    if (loaded->kind == FileKind::Expression) {
      solution_picture_ = MinimalOf(loaded->expression, loaded->expression_alphabet);
    } else {
      solution_picture_ = std::make_unique<TAutomaton>();
      solution_picture_->CopyFrom(*loaded->automaton);
    }
  }
  solution_ = std::move(loaded);
  return true;
}

std::unique_ptr<TAutomaton> ClassGrader::MinimalOf(const std::string& expression,
                                                   const std::vector<std::string>& alphabet) {
  auto epsilon = std::make_unique<TAutomaton>(), result = std::make_unique<TAutomaton>();
  RegexPipeline pipeline;
  pipeline.epsilon_state_limit = 0;
  pipeline.state_budget = kPictureStates;
  std::string normal = TRE::Normalize(expression, alphabet);
  if (normal.empty() || !pipeline.Run(normal, alphabet, RegexStage::Minimal, *epsilon, *result)) return nullptr;
  return result;
}

GradeRow ClassGrader::Grade(const std::string& path, const std::function<void(const TAutomaton&)>& picture) {
  GradeRow row;
  row.file = path;
  Loaded submission;
  std::string err;
  if (!solution_ || !Load(path, false, &submission, &err)) {
    row.verdict = Verdict::Unreadable;
    row.notes.push_back(solution_ ? err : "no solution");
    return row;
  }
  row.notes = submission.notes;
  if (mode_ == GradeMode::Grammar) {
    GradeGrammarRow(submission, row);
    return row;
  }
  GradeLanguage(submission, row);
  if (picture && row.verdict != Verdict::Unreadable) {
    if (submission.kind == FileKind::Expression) {
      if (auto minimal = MinimalOf(submission.expression, submission.expression_alphabet)) picture(*minimal);
    } else {
      picture(*submission.automaton);
    }
  }
  return row;
}

void ClassGrader::GradeLanguage(Loaded& submission, GradeRow& row) {
  AutomatonGradeOptions o;
  o.max_length = MaxLength();
  o.alphabet = options_.alphabet;
  // Requirements are about the states a student drew; an expression has none.
  if (submission.kind == FileKind::Automaton) o.requirements = options_.requirements;
  o.runs = submission.kind == FileKind::Automaton;
  AutomatonGrade g = GradeAutomaton(*submission.automaton, *solution_->automaton, o);
  if (g.budget_exceeded) {
    row.verdict = Verdict::Unreadable;
    row.notes.push_back("too large to compare with the solution");
    return;
  }
  row.verdict = g.right ? Verdict::Right : Verdict::Wrong;
  row.score = g.score;
  for (const GradeWitness& w : g.witnesses) row.witnesses.push_back({WordText(w.word), w.accepted_by_solution, w.run});
  if (!options_.requirements.empty() && submission.kind == FileKind::Expression)
    row.notes.push_back("the requirements apply to automata only");
  for (const std::string& u : g.unmet) row.notes.push_back(u);
}

void ClassGrader::GradeGrammarRow(Loaded& submission, GradeRow& row) {
  std::vector<std::string> terminals = Union(terminals_, submission.grammar->Terminals());
  const Language* solution = solution_language_.get();
  if (terminals != solution->terminals) {
    // A terminal the solution does not know: the solution's words are
    // numbered anew over the larger list (kept for the next such student).
    if (!other_language_ || other_language_->terminals != terminals) {
      auto fresh = std::make_unique<Language>();
      fresh->terminals = terminals;
      std::string reason;
      if (!DeriveBoundedLanguage(*solution_->grammar, terminals, MaxLength(), GrammarGradeOptions().max_words,
                                 &fresh->words, &reason)) {
        row.verdict = Verdict::Unreadable;
        row.notes.push_back(reason);
        return;
      }
      other_language_ = std::move(fresh);
    }
    solution = other_language_.get();
  }
  GrammarGradeOptions o;
  o.max_length = MaxLength();
  GrammarGrade g = GradeGrammar(*submission.grammar, solution->words, terminals, o);
  if (g.too_large) {
    row.verdict = Verdict::Unreadable;
    row.notes.push_back(g.error);
    return;
  }
  row.verdict = g.same ? Verdict::Right : Verdict::Wrong;
  row.score = g.agreement;
  for (const GradeWitness& w : g.witnesses) row.witnesses.push_back({WordText(w.word), w.accepted_by_solution, ""});
  const std::string n = std::to_string(MaxLength());
  if (g.same) {
    row.notes.push_back("the same words up to length " + n);
  } else {
    const std::size_t differ = g.only_submission + g.only_solution;
    row.notes.push_back(std::to_string(differ) + (differ == 1 ? " word" : " words") + " up to length " + n +
                        (differ == 1 ? " differs: " : " differ: ") + std::to_string(g.only_submission) +
                        " derived only by the submission, " + std::to_string(g.only_solution) +
                        " only by the solution");
  }
  for (const std::string& a : g.ambiguous) row.notes.push_back("ambiguous: " + a);
}

}  // namespace ludrix
