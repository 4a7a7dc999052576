// The Quenby project: tokens (TScanner), grammar rules with semantic code
// (TParser) and the project settings with the undo history (TQuenby).
// TQuenby owns the other two for its whole life; New project, Load and
// Undo replace their content, never the objects, so references the editor
// keeps to them stay valid.
//
// Records are plain structs owned through unique_ptr, like the automaton's,
// so a token, rule or right side handed out by an Add function stays where
// it is while the lists grow, move and shrink around it.  Items of right
// sides refer to tokens and rules by run-time ID, never by position or
// name, so renaming and moving need no fix-ups; names are looked up again
// at write and generate time.  The IDs come from counters of the project
// object: they grow by one for every token or rule it ever creates and are
// never reused, and two projects in one process do not share them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/prompter.h"

namespace ludrix::quenby {

constexpr TColor kNewTokenColor = 0xE1FFFF;
constexpr TColor kNewRuleColor = 0xFFE1FF;

struct AToken {
  std::int32_t ID = -1;
  std::string Name;
  std::string Expression;
  TColor Color = kNewTokenColor;
};

struct ARightSideItem {
  std::int32_t RuleRef = -1;
  std::int32_t TokenRef = -1;
  std::string Name;  // only while a file is read: a rule not yet resolved
};

struct ARightSide {
  std::vector<ARightSideItem> Items;
  std::vector<std::string> Code;
};

struct ARule {
  std::int32_t ID = -1;
  std::string Name;
  std::vector<std::unique_ptr<ARightSide>> RightSides;
  TColor Color = kNewRuleColor;
};

// One scanning step's outcome: 100 + index of the chosen token, 0 when no
// token matched, -1 when an expression did not compile.
struct ATestToken {
  int TokenCode = 0;
  std::string Text;
};

class TQuenby;

// True when name holds none of the characters that token and rule names
// may not contain.  The empty name passes.
bool IsValidName(const std::string& name);
// True for "ignore" in any letter case.
bool IsIgnoreName(const std::string& name);
std::string ColorText(TColor color);
std::optional<TColor> ParseColorText(const std::string& text);
// Splits like a text editor: CR LF, LF or CR end a line; a final line
// break does not start another line.
std::vector<std::string> SplitLines(const std::string& text);
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

class TScanner {
 public:
  explicit TScanner(TQuenby& owner) : owner_(owner) {}

  std::vector<std::unique_ptr<AToken>> Tokens;

  AToken* AddToken(const std::string& name, const std::string& expression, TColor color);
  AToken* FindTokenByName(const std::string& name);
  AToken* FindTokenByID(std::int32_t id);
  AToken* FindIgnoreToken();
  int IndexOfToken(std::int32_t id) const;
  bool DeleteToken(std::int32_t id);
  bool MoveToken(std::int32_t id, int offset);
  // Renames with the name check and the comparison with rule names; the
  // old name stays on refusal.
  bool RenameToken(std::int32_t id, const std::string& name);

  // The scanning step on the remaining input.  candidates, when given,
  // receives every token that matched a non-empty text, in list order.  An
  // expression that does not compile is described in err when given, else
  // told through the prompter.
  ATestToken ScanStep(const std::string& rest, std::vector<std::pair<int, std::string>>* candidates = nullptr,
                      std::string* err = nullptr);
  // Scans the whole input; accepted receives the non-ignore tokens.  With
  // report set, success is told through the prompter.  A failure (no token
  // matches, an expression does not compile) is described in err when
  // given, else told through the prompter when report is set.
  bool ScanAll(const std::string& input, bool report, std::vector<ATestToken>* accepted = nullptr, int* steps = nullptr,
               std::string* err = nullptr);

 private:
  TQuenby& owner_;
  std::int32_t next_id_ = 0;
};

class TParser {
 public:
  explicit TParser(TQuenby& owner) : owner_(owner) {}

  std::vector<std::unique_ptr<ARule>> Rules;
  std::vector<std::string> GlobalCode;

  ARule* AddRule(const std::string& name, TColor color);
  ARightSide* AddRightSide(ARule& rule);
  void AddTokenItem(ARightSide& side, std::int32_t token_id);
  void AddRuleItem(ARightSide& side, std::int32_t rule_id);
  // Case-insensitive, first match.
  ARule* FindRuleByName(const std::string& name);
  ARule* FindRuleByID(std::int32_t id);
  int IndexOfRule(std::int32_t id) const;
  void DeleteItem(ARightSide& side, size_t index);
  // Deletes the rule too when it loses its last right side.
  void DeleteRightSide(std::int32_t rule_id, size_t index);
  void DeleteRule(std::int32_t rule_id);
  bool MoveRule(std::int32_t rule_id, int offset);
  bool MoveRightSide(ARule& rule, size_t index, int offset);
  bool MoveItem(ARightSide& side, size_t index, int offset);
  bool RenameRule(std::int32_t rule_id, const std::string& name);

  // The symbols of a right side separated by spaces, as the tree shows them.
  std::string RightSideText(const ARightSide& side) const;
  // Name of the item's token or rule; empty when it no longer exists.
  std::string ItemName(const ARightSideItem& item) const;

 private:
  TQuenby& owner_;
  std::int32_t next_id_ = 0;
};

class TQuenby {
 public:
  explicit TQuenby(Prompter& prompter);
  TQuenby(const TQuenby&) = delete;
  TQuenby& operator=(const TQuenby&) = delete;

  TScanner Scanner{*this};
  TParser Parser{*this};
  std::string CodeType = "Java";
  std::string ParserType = "LALR(1)";
  std::vector<std::string> UndoList;  // snapshot streams
  int UndoPosition = 0;

  // Where "Quenby.xsd" and the files for generated compilers are looked for.
  std::string ProgramFolder;
  // Where the LALR(1) generator is; empty: ProgramFolder.
  std::string ToolFolder;

  // Editor selection; -1 or an ID / index.
  std::int32_t SelectedToken = -1;
  std::int32_t SelectedRule = -1;
  int SelectedRightSide = -1;
  int SelectedItem = -1;
  void ClearSelection();

  Prompter& prompter() { return prompter_; }

  void NewProject();
  bool Save(const std::string& file_name, std::string* err = nullptr);
  std::string Serialise() const;
  // The pretty-printed file text that Save writes.
  std::string FileText() const;
  // Reads a project file.  False for a file that cannot be read ("cannot
  // open FILE") or is no project ("Error opening file: (Line: N) reason");
  // err, when given, receives the text.  A document that does not parse or
  // fails the schema leaves the project as it was.  The schema
  // ProgramFolder + "Quenby.xsd" checks the file when it exists and is not
  // empty.
  bool Load(const std::string& file_name, std::string* err = nullptr);
  // Reads a project from its text, without the schema.
  bool LoadFromText(const std::string& xml, std::string* err = nullptr);

  void PushSnapshot();
  void Undo();
  void Redo();
  void ClearHistory();
  bool CanUndo() const { return UndoPosition > 0; }
  bool CanRedo() const { return UndoPosition < static_cast<int>(UndoList.size()); }

 private:
  friend class QuenbyXml;
  Prompter& prompter_;
  void RestoreSnapshot(const std::string& stream);
};

// The snapshot stream: a 32-bit little-endian length and that many bytes.
std::string MakeSnapshotStream(const std::string& text);
std::optional<std::string> ReadSnapshotStream(const std::string& stream);

}  // namespace ludrix::quenby
