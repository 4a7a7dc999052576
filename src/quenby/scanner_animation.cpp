// The scanner animation: one scan of the whole input when it starts (see
// scanner_animation.h), then positions as look-ups.  The matcher hands
// PCRE2 the input from the step's offset on as its subject, so "^" and
// look-behinds see the same text as in TScanner::ScanStep, which matches
// against a copy of the rest.
//
// PCRE2 checks the whole subject for valid UTF-8 on every match, which
// would make a scan quadratic in the input.  A valid input is therefore
// checked once here and matched without the check; only an input that is
// not UTF-8 is matched the slow, tolerant way, as the scanner does.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "quenby/scanner_animation.h"

#include <pcre2.h>

#include <algorithm>
#include <cstdint>

#include "quenby/token_names.h"

namespace ludrix::quenby {

// Owns each token's compiled expression, in the scanner's token order, plus one match-data block
// that every Step call reuses. The destructor frees them all, so replacing patterns_ releases an
// earlier compilation.
struct TTokenMatcher::Patterns {
  std::vector<pcre2_code*> codes;
  pcre2_match_data* data = nullptr;
  ~Patterns() {
    for (pcre2_code* c : codes) pcre2_code_free(c);
    if (data) pcre2_match_data_free(data);
  }
};

TTokenMatcher::TTokenMatcher() : patterns_(std::make_unique<Patterns>()) {}
TTokenMatcher::~TTokenMatcher() = default;

size_t TTokenMatcher::Size() const { return patterns_->codes.size(); }

// Walks the text one sequence at a time. The lead byte gives the count of continuation bytes and
// its payload bits, and each continuation byte must be 10xxxxxx.
bool IsValidUtf8(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The sequence needs bytes up to i + extra, so it must lie inside the text. A lead byte among
    // the last `extra` bytes is rejected.
    if (i + extra >= n) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects overlong forms (for example C0 80 gives 0, below the two-byte minimum 0x80), values
    // above U+10FFFF and UTF-16 surrogates.
    static const std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool TTokenMatcher::Compile(const TScanner& scanner, std::string* err, bool valid_utf8) {
  // Starts from an empty set, so a failed compile leaves Size() at 0 rather than a partial list.
  patterns_ = std::make_unique<Patterns>();
  // Only an input not known to be valid is compiled with PCRE2_MATCH_INVALID_UTF and matched with
  // checking. Valid input skips the per-match check in Step.
  checked_ = !valid_utf8;
  for (const auto& token : scanner.Tokens) {
    // Anchors each expression at the subject start, so a match can only begin at the step's
    // offset.
    const std::string pattern = "^(" + token->Expression + ")";
    int error = 0;
    PCRE2_SIZE at = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_UCP | (checked_ ? PCRE2_MATCH_INVALID_UTF : 0), &error, &at,
                                     nullptr);
    if (!code) {
      PCRE2_UCHAR buffer[256];
      pcre2_get_error_message(error, buffer, sizeof buffer);
      *err = "RegExp error in Token " + token->Name + ".\nExpression: " + token->Expression +
             "\nReason: " + reinterpret_cast<const char*>(buffer);
      patterns_ = std::make_unique<Patterns>();
      return false;
    }
    patterns_->codes.push_back(code);
  }
  // Room for four offset pairs; Step reads only pair 0, the whole match.
  patterns_->data = pcre2_match_data_create(4, nullptr);
  return true;
}

ATestToken TTokenMatcher::Step(const std::string& input, size_t offset, size_t* length,
                               std::vector<std::pair<int, size_t>>* candidates) const {
  ATestToken result;
  size_t best = 0;
  // The subject starts at offset, so every returned offset is relative to it and ov[1] is the
  // match length.
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(input.data() + offset);
  const size_t size = input.size() - offset;
  for (size_t i = 0; i < patterns_->codes.size(); ++i) {
    int rc = pcre2_match(patterns_->codes[i], subject, size, 0, checked_ ? 0 : PCRE2_NO_UTF_CHECK, patterns_->data,
                         nullptr);
    if (rc < 0) continue;
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(patterns_->data);
    // Empty matches are never candidates, which guarantees that each scanning step consumes at
    // least one byte.
    if (ov[0] != 0 || ov[1] == 0) continue;
    const size_t n = ov[1];
    if (candidates) candidates->emplace_back(static_cast<int>(i), n);
    // The strict comparison keeps the earlier token on ties. For example, token 0 matching 3 bytes
    // and token 2 matching 5 gives TokenCode 102 and length 5; if both matched 5, it would stay
    // 100. With no match, TokenCode stays 0 and *length is 0.
    if (n > best) {
      best = n;
      result.TokenCode = 100 + static_cast<int>(i);
    }
  }
  *length = best;
  return result;
}

bool TScannerAnimation::Start(const TScanner& scanner, const std::string& input, std::string* err) {
  // Clears the previous run's steps, names and list text before anything is appended.
  Stop();
  running_ = true;
  scanner_ = &scanner;
  input_ = input;
  if (input_.size() > 2 && input_.back() == '\n') {
    input_.pop_back();
    if (input_.back() == '\r') input_.pop_back();
  }
  // Names are filled before the empty-input return, so Line can index them for any token.
  for (const auto& t : scanner.Tokens) names_.push_back(t->Name);
  if (input_.empty()) return true;
  if (!matcher_.Compile(scanner, err, IsValidUtf8(input_))) return false;
  size_t offset = 0;
  bool first = true;
  while (offset < input_.size()) {
    size_t length = 0;
    // Each step matches the kept copy input_, not the caller's string, so offsets stay valid for
    // later look-ups.
    ATestToken t = matcher_.Step(input_, offset, &length);
    // Steps already pushed are kept, so the run up to the failing offset can still be animated.
    if (t.TokenCode == 0) {
      *err = "Scanning could not complete. No matching token found at:\n\n" + input_.substr(offset, 50);
      return false;
    }
    // TokenCode - 100 turns the code back into the token index.
    AAnimationStep step{t.TokenCode - 100, offset, length, IsIgnoreName(names_[t.TokenCode - 100])};
    if (!step.Ignored) {
      list_text_ += (first ? "" : ",") + Line(step.Token, offset, length);
      first = false;
    }
    steps_.push_back(step);
    // Every step records an end, ignored ones included. An ignored step repeats the previous end,
    // so TokenList shows no new entry for it.
    list_ends_.push_back(list_text_.size());
    // Advances by at least one byte, because Step never reports an empty match, so the loop ends.
    offset += length;
  }
  return true;
}

void TScannerAnimation::Stop() {
  running_ = false;
  steps_.clear();
  names_.clear();
  list_text_.clear();
  list_ends_.clear();
  input_.clear();
  position_ = 0;
  scanner_ = nullptr;
}

// Clamps to 0..StepCount(); with 5 steps, 7 becomes 5 and -2 becomes 0.
void TScannerAnimation::SetPosition(int position) { position_ = std::max(0, std::min(position, StepCount())); }

bool TScannerAnimation::Forward() {
  if (position_ >= StepCount()) return false;
  ++position_;
  return true;
}

bool TScannerAnimation::Back() {
  if (position_ <= 0) return false;
  --position_;
  return true;
}

std::string TScannerAnimation::Line(int token, size_t offset, size_t length) const {
  return "( " + names_[static_cast<size_t>(token)] + ", \"" + EscapeControls(input_.substr(offset, length)) + "\")";
}

std::vector<std::string> TScannerAnimation::PossibleTokens() const {
  std::vector<std::string> lines;
  if (position_ == 0) return lines;
  // Position k shows step k - 1, the last one performed.
  const AAnimationStep& step = steps_[static_cast<size_t>(position_ - 1)];
  std::vector<std::pair<int, size_t>> candidates;
  size_t length = 0;
  // Candidates are recomputed by matching again at the step's offset, so only the shown step is
  // matched, not the whole replay.
  matcher_.Step(input_, step.Offset, &length, &candidates);
  for (const auto& [token, n] : candidates) lines.push_back(Line(token, step.Offset, n));
  return lines;
}

int TScannerAnimation::ChosenCandidate() const {
  if (position_ == 0) return -1;
  const AAnimationStep& step = steps_[static_cast<size_t>(position_ - 1)];
  std::vector<std::pair<int, size_t>> candidates;
  size_t length = 0;
  matcher_.Step(input_, step.Offset, &length, &candidates);
  // Step pushes candidates in token order with one entry per token, so the chosen token appears at
  // most once.
  for (size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i].first == step.Token) return static_cast<int>(i);
  return -1;
}

std::string TScannerAnimation::ChosenToken() const {
  if (position_ == 0) return "";
  const AAnimationStep& step = steps_[static_cast<size_t>(position_ - 1)];
  return Line(step.Token, step.Offset, step.Length);
}

std::string TScannerAnimation::TokenList() const {
  if (position_ == 0) return "";
  // list_text_ puts each comma before an entry, so a prefix ending at list_ends_ never ends in a
  // comma.
  std::string text = list_text_.substr(0, list_ends_[static_cast<size_t>(position_ - 1)]);
  // Every entry but the one of the last step is followed by a comma.
  if (position_ < StepCount() && !text.empty()) text += ",";
  return text;
}

std::pair<size_t, size_t> TScannerAnimation::Consumed() const {
  if (position_ == 0) return {0, 0};
  const AAnimationStep& step = steps_[static_cast<size_t>(position_ - 1)];
  return {step.Offset, step.Length};
}

}  // namespace ludrix::quenby
