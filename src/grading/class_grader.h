// Grading a whole class: one solution, then any number of submission
// files, each graded on its own into one row of the report.
//
// Automata and expressions are graded together ("language" mode): an
// automaton XML file, a JFLAP ".jff" file, an expression project or a text
// file holding one expression all become finite automata and are compared with the
// solution's language (automaton_grade.h).  Grammars are compared by their
// words up to a length (grammar_grade.h).  A submission that cannot be
// read gets the verdict "unreadable", score 0 and the reader's message; it
// never stops the run.  Nothing of a graded submission is kept, so memory
// does not grow with the size of the class.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "grading/automaton_grade.h"

namespace ludrix {

enum class GradeMode { Language, Grammar };
enum class Verdict { Right, Wrong, Unreadable };

// "right", "wrong", "unreadable".
const char* VerdictName(Verdict v);

struct RowWitness {
  std::string word;  // WordText of the word
  bool accepted_by_solution = false;
  std::string run;  // the submission's run, when it has states
};

struct GradeRow {
  std::string file;
  Verdict verdict = Verdict::Unreadable;
  double score = 0.0;
  std::vector<RowWitness> witnesses;
  std::vector<std::string> notes;
};

struct ClassGradeOptions {
  // "automaton", "regex", "grammar"; empty: the solution's file decides.
  std::string kind;
  // The alphabet (terminals for grammars); empty: the solution's.  When
  // given, expressions must be written over it.
  std::vector<std::string> alphabet;
  // Longest words counted; negative: 10 for automata, 8 for grammars.
  int max_length = -1;
  std::vector<Requirement> requirements;
};

class ClassGrader {
 public:
  explicit ClassGrader(ClassGradeOptions options);
  ~ClassGrader();

  // False (with the reader's message) when the solution cannot be read or
  // is of a kind that cannot be graded.
  bool LoadSolution(const std::string& path, std::string* err);

  GradeMode Mode() const { return mode_; }
  int MaxLength() const;
  // The solution as an automaton (language mode), for its picture; for an
  // expression its minimal automaton.
  const TAutomaton* SolutionPicture() const { return solution_picture_.get(); }
  // How the score is computed, for the report.
  std::string FormulaText() const;

  // Grades one file.  picture, when set, is called with the submission's
  // automaton (for an expression its minimal automaton) while it exists;
  // an automaton read from a file without layout has all its states at
  // 0/0 and is left for the picture to arrange.
  GradeRow Grade(const std::string& path, const std::function<void(const TAutomaton&)>& picture = {});

 private:
  struct Loaded;
  bool Load(const std::string& path, bool solution, Loaded* out, std::string* err);
  bool ReadExpression(const std::string& text, const std::vector<std::string>& alphabet, Loaded* out, std::string* err);
  void GradeLanguage(Loaded& submission, GradeRow& row);
  void GradeGrammarRow(Loaded& submission, GradeRow& row);
  std::unique_ptr<TAutomaton> MinimalOf(const std::string& expression, const std::vector<std::string>& alphabet);

  ClassGradeOptions options_;
  GradeMode mode_ = GradeMode::Language;
  std::unique_ptr<Loaded> solution_;
  std::unique_ptr<TAutomaton> solution_picture_;
  std::vector<std::string> alphabet_;  // the alphabet expressions are read over
  std::vector<std::string> terminals_;
  struct Language;
  std::unique_ptr<Language> solution_language_, other_language_;
};

}  // namespace ludrix
