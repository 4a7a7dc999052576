// The project document: shared helpers for names, colours and code lines,
// the New project defaults and the undo history of whole-project snapshots.
//
// The history keeps snapshots s0..sn-1 and a position p.  PushSnapshot runs
// before every change, so the shown state is normally newer than every
// snapshot (p = n).  Undo first saves the shown state as sn so that Redo can
// come back to it; Redo drops that extra snapshot again once it is shown,
// which restores p = n for the next change.
#include "quenby/quenby.h"

#include <cctype>

#include "common/color_text.h"

namespace ludrix::quenby {

bool IsValidName(const std::string& name) {
  // The forbidden set, written in UTF-8: the three characters outside
  // ASCII of the set appear as their two-byte sequences.
  static const char* const kForbiddenAscii = " ;.\\/!\"$%&()=[]{}?+#*~-^`'<>|:";
  static const char* const kForbiddenWide[] = {"\xC2\xA7", "\xC3\x9F", "\xC2\xB0", "\xC2\xB4"};
  for (char c : name) {
    for (const char* f = kForbiddenAscii; *f; ++f) {
      if (c == *f) return false;
    }
  }
  for (const char* wide : kForbiddenWide) {
    if (name.find(wide) != std::string::npos) return false;
  }
  return true;
}

bool IsIgnoreName(const std::string& name) {
  if (name.size() != 6) return false;
  static const char kIgnore[] = "ignore";
  for (size_t i = 0; i < 6; ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != kIgnore[i]) return false;
  }
  return true;
}

std::string ColorText(TColor color) { return HexColorText(color, '#'); }

std::optional<TColor> ParseColorText(const std::string& text) {
  // The first character stands for the "#" and is not looked at.
  TColor value;
  if (text.empty() || !ParseHexColorDigits(text.substr(1), &value)) return std::nullopt;
  return value;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string MakeSnapshotStream(const std::string& text) {
  std::uint32_t n = static_cast<std::uint32_t>(text.size());
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  return out + text;
}

std::optional<std::string> ReadSnapshotStream(const std::string& stream) {
  if (stream.size() < 4) return std::nullopt;
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(stream[i])) << (8 * i);
  if (stream.size() - 4 < n) return std::nullopt;
  return stream.substr(4, n);
}

TQuenby::TQuenby(Prompter& prompter) : prompter_(prompter) {}

void TQuenby::ClearSelection() {
  SelectedToken = -1;
  SelectedRule = -1;
  SelectedRightSide = -1;
  SelectedItem = -1;
}

void TQuenby::NewProject() {
  Scanner.Tokens.clear();
  Parser.Rules.clear();
  Parser.GlobalCode.clear();
  CodeType = "Java";
  ParserType = "LALR(1)";
  ClearSelection();
  ClearHistory();
}

void TQuenby::PushSnapshot() {
  if (UndoPosition < static_cast<int>(UndoList.size())) UndoList.resize(static_cast<size_t>(UndoPosition));
  UndoList.push_back(MakeSnapshotStream(Serialise()));
  UndoPosition = static_cast<int>(UndoList.size());
}

void TQuenby::RestoreSnapshot(const std::string& stream) {
  if (auto text = ReadSnapshotStream(stream)) LoadFromText(*text);
}

void TQuenby::Undo() {
  // With no snapshot there is nothing to go back to; saving the shown state
  // anyway would enable a Redo that does nothing and mark the project as
  // changed.
  if (UndoPosition == 0) return;
  if (UndoPosition == static_cast<int>(UndoList.size())) {
    UndoList.push_back(MakeSnapshotStream(Serialise()));
  }
  if (UndoPosition > 0) {
    --UndoPosition;
    RestoreSnapshot(UndoList[static_cast<size_t>(UndoPosition)]);
  }
}

void TQuenby::Redo() {
  int n = static_cast<int>(UndoList.size());
  if (UndoPosition + 1 < n) {
    ++UndoPosition;
    RestoreSnapshot(UndoList[static_cast<size_t>(UndoPosition)]);
    if (UndoPosition == n - 1) UndoList.pop_back();
  }
}

void TQuenby::ClearHistory() {
  UndoList.clear();
  UndoPosition = 0;
}

}  // namespace ludrix::quenby
