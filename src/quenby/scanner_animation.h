// The "Scanner Animation" of the scanner test page as a model: the steps
// of one scan with, for the shown step, the tokens that matched ("Possible
// Tokens"), the one chosen, the token list so far and the characters the
// step consumed.
//
// The whole scan is run once when the animation starts, by the same rule
// as TScanner::ScanAll (candidates in list order, longest non-empty match,
// ties to the earlier token, ignore matches dropped from the list), but on
// one input with an offset instead of a shrinking copy of the rest, and
// with every expression compiled once.  Every position of the position bar
// is then a look-up: a replay to any position costs nothing beyond the
// candidate list of the shown step, and the token list text grows by
// appending, so a 100 KB input animates without a pause.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "quenby/quenby.h"

namespace ludrix::quenby {

// Every token's expression compiled once; a scanning step at an offset of
// one input.
class TTokenMatcher {
 public:
  TTokenMatcher();
  ~TTokenMatcher();
  TTokenMatcher(const TTokenMatcher&) = delete;
  TTokenMatcher& operator=(const TTokenMatcher&) = delete;

  // False with the scanner's "RegExp error in Token ..." text in *err when
  // an expression does not compile.  With valid_utf8 the inputs matched
  // later must be valid UTF-8 and are not checked again on every step.
  bool Compile(const TScanner& scanner, std::string* err, bool valid_utf8 = false);
  // The scanning step on input from offset on; candidates, when given,
  // receive (token index, matched length) for every non-empty match.
  // TokenCode is 100 + token index or 0; Text stays empty (the caller has
  // the input and the length in *length).
  ATestToken Step(const std::string& input, size_t offset, size_t* length,
                  std::vector<std::pair<int, size_t>>* candidates = nullptr) const;
  size_t Size() const;

 private:
  bool checked_ = true;
  struct Patterns;
  std::unique_ptr<Patterns> patterns_;
};

// True when text is well-formed UTF-8.
bool IsValidUtf8(const std::string& text);

struct AAnimationStep {
  int Token = -1;  // index into the token list
  size_t Offset = 0;
  size_t Length = 0;
  bool Ignored = false;
};

class TScannerAnimation {
 public:
  // Runs the scan over input (its final line break dropped as ScanAll
  // does).  False when the input is not accepted: either an expression does
  // not compile (*err has the reason, no step exists) or no token matches
  // somewhere (the steps up to there exist and can be animated).
  bool Start(const TScanner& scanner, const std::string& input, std::string* err);
  void Stop();

  bool Running() const { return running_; }
  int StepCount() const { return static_cast<int>(steps_.size()); }
  // The number of steps performed, 0 to StepCount().
  int Position() const { return position_; }
  void SetPosition(int position);
  // One step forward; false at the end.
  bool Forward();
  bool Back();

  const std::vector<AAnimationStep>& Steps() const { return steps_; }
  const std::string& Input() const { return input_; }

  // What the page shows for the current position.  "( Name, \"text\")"
  // lines of the last performed step, the index of the chosen one among
  // them, the chosen line, the token list text, and the consumed range of
  // the input (offset, length; length 0 at position 0).
  std::vector<std::string> PossibleTokens() const;
  int ChosenCandidate() const;
  std::string ChosenToken() const;
  std::string TokenList() const;
  std::pair<size_t, size_t> Consumed() const;

 private:
  std::string Line(int token, size_t offset, size_t length) const;

  const TScanner* scanner_ = nullptr;
  TTokenMatcher matcher_;
  std::string input_;
  std::vector<AAnimationStep> steps_;
  std::vector<std::string> names_;
  // The token list text after each step: entries end at list_ends_[k].
  std::string list_text_;
  std::vector<size_t> list_ends_;
  int position_ = 0;
  bool running_ = false;
};

}  // namespace ludrix::quenby
