// The Delphi (Free Pascal, Delphi mode) recursive-descent compiler.  Token
// constants are named by token ID rather than by name, because token names
// may be Pascal keywords; the scanner and the rule functions use the same
// constants.  Pascal needs every rule declared forward, since rules call
// each other in any order.  Output collects in an object and is written
// once at the end, to the output file or to the console.
//
// The uses clause names only units that Free Pascal has on this platform;
// regular expressions come from its bundled uregexpr unit, the TRegExpr that
// works on UnicodeString and takes letters and digits beyond ASCII as word
// characters (the byte-based RegExpr unit would not).  The input stays UTF-8
// bytes; the scanner decodes it once, tries each engine in place at the
// current position and takes back as many bytes as the match has
// characters.  Lines end with the platform's
// line break so that every target writes the same bytes.
#include <algorithm>

#include "quenby/compiler_generation.h"

namespace ludrix::quenby {
namespace {

// The program with its sections marked (see compiler_template.cpp).
const char* const kTemplate = R"tmpl(program __MyCompilerTemplateName__;

uses SysUtils, Classes, Math, uregexpr;

@token_constants@

type
  AToken = record
    token: Integer;
    val: String;
  end;
  // The output grows by doubling its buffer, so writing it takes time
  // linear in its length.
  TOutput = class
    Buffer: String;
    Used: Integer;
    procedure WriteLine(s: String);
    function GetText: String;
    property Text: String read GetText;
  end;

var
  TokenList: array of AToken;
  CurrentToken: Integer = -1;
  Token: Integer = 0;
  Value: String = '';
  SyntaxError: Boolean = false;
  Output: TOutput;

///////////////////////////////////////////////////////////
/// Global settings: 
///////////////////////////////////////////////////////////
@global_code@
///////////////////////////////////////////////////////////

procedure TOutput.WriteLine(s: String);
var line: String;
begin
  line := s + sLineBreak;
  if Used + Length(line) > Length(Buffer) then SetLength(Buffer, 2 * (Used + Length(line)));
  Move(line[1], Buffer[Used + 1], Length(line));
  Inc(Used, Length(line));
end;

function TOutput.GetText: String;
begin
  result := Copy(Buffer, 1, Used);
end;

@scanner@
/////////////////////// Actions ///////////////////////////
@actions@
//////////////////////// Rules ////////////////////////////
procedure NextToken();
begin
  Inc(CurrentToken);
  if CurrentToken <= High(TokenList) then begin
    Token := TokenList[CurrentToken].token;
    Value := TokenList[CurrentToken].val;
  end else begin
    Token := 0;
    Value := '';
  end;
end;

function ReadToken(T:Integer) : string;
begin
  if T = Token then begin
    result := Value;
    NextToken();
  end else begin
    SyntaxError := true;
    Writeln('Syntax Error');
    halt(1);
  end;
end;

@rules@
var
  InputFile, OutputFile, Input, Arg: String;
  ShowTokens: Boolean;
  i: Integer;
  Stream: TFileStream;
begin
  try
    ShowTokens := false;
    InputFile := '';
    OutputFile := '';
    for i := 1 to ParamCount do begin
      Arg := ParamStr(i);
      if LowerCase(Arg) = '-t' then ShowTokens := true
      else if InputFile = '' then InputFile := Arg
      else if OutputFile = '' then OutputFile := Arg
      else begin Writeln('Too many argument!'); halt(1); end;
    end;
    if InputFile = '' then begin
      Writeln('You need to specify input and outputfile: compiler.exe input.txt output.txt');
      halt(1);
    end;
    Stream := TFileStream.Create(InputFile, fmOpenRead);
    try
      SetLength(Input, Stream.Size);
      if Stream.Size > 0 then Stream.ReadBuffer(Input[1], Stream.Size);
    finally
      Stream.Free;
    end;
    while (Length(Input) > 0) and ((Input[Length(Input)] = #13) or (Input[Length(Input)] = #10)) do
      SetLength(Input, Length(Input) - 1);
    Output := TOutput.Create;
    if not Scanner(Input) then halt(1);
    if ShowTokens then
      for i := 0 to High(TokenList) do
        Writeln('TokenID: ' + IntToStr(TokenList[i].token) + '  =  ' + TokenList[i].val);
    NextToken(); // read first Token
    Rule_@start_rule@();
    if (CurrentToken < high(TokenList)) or (Token <> 0) then begin
      Writeln('Syntax Error'); halt(1); end;
    if OutputFile <> '' then begin
      if FileExists(OutputFile) then DeleteFile(OutputFile);
      Stream := TFileStream.Create(OutputFile, fmCreate);
      try
        if Output.Used > 0 then Stream.WriteBuffer(Output.Buffer[1], Output.Used);
      finally
        Stream.Free;
      end;
    end else
      Write(Output.Text);
  except
    ExitCode := 0;
  end;
end.
)tmpl";

// The scanner section: UTF-8 helpers, FindToken and Scanner.  The LALR(1)
// route inserts it into its template.
const char* const kScanner = R"tmpl(///////////////////////////////////////////////////////////
/// Scanner
///////////////////////////////////////////////////////////
// How many bytes of the UTF-8 text s, from byte p on, hold n UTF-16 code
// units.
function Utf8Bytes(const s: String; p, n: Integer): Integer;
var i, len: Integer;
begin
  i := p;
  while (n > 0) and (i <= Length(s)) do begin
    case Ord(s[i]) of
      $00..$BF: len := 1;
      $C0..$DF: len := 2;
      $E0..$EF: len := 3;
    else
      len := 4;
    end;
    if len = 4 then Dec(n, 2) else Dec(n);
    Inc(i, len);
  end;
  result := Min(i, Length(s) + 1) - p;
end;

// Every pattern is compiled once and tried in place at the current position
// of the input, decoded once, so scanning is linear in the input.
var ScanPatterns: array of TRegExpr;

// The first longest non-empty match at byte position p (code unit position
// up of the decoded input u); units tells how many code units it takes.
function FindToken(const Input: String; const u: UnicodeString; p, up: Integer; var units: Integer): AToken;
var n: Integer;
begin
  result.token := 0;
  result.val := '';
  units := 0;
@find_token@
end;

function Scanner(Input: String): Boolean;
var t: AToken; u: UnicodeString; p, up, units, count, k: Integer;
begin
  result := true;
  if Input = '' then exit;
  u := UTF8Decode(Input);
  SetLength(ScanPatterns, @pattern_count@);
@compile_patterns@
  for k := 0 to High(ScanPatterns) do ScanPatterns[k].InputString := u;
  count := Length(TokenList);
  p := 1;
  up := 1;
  t := FindToken(Input, u, p, up, units);
  while t.token <> 0 do begin
@keep_token@
    if Length(t.val) > Length(Input) - p then break;
    Inc(p, Length(t.val));
    Inc(up, units);
    t := FindToken(Input, u, p, up, units);
  end;
  SetLength(TokenList, count);
  for k := 0 to High(ScanPatterns) do ScanPatterns[k].Free;
  if t.token <> 0 then exit;
  Writeln(Copy(Input, p, MaxInt));
  Writeln('');
  Writeln('No matching token found!');
  result := false;
end;

)tmpl";

std::string Args(size_t n, const char* separator) {
  std::string out;
  for (size_t k = 1; k <= n; ++k) out += (k > 1 ? separator : "") + std::string("_") + std::to_string(k);
  return out;
}

std::string ConstName(const AToken& t) {
  if (IsIgnoreName(t.Name)) return "t_ignore";
  return "t__" + std::to_string(t.ID);
}

// The LALR(1) parser names tokens as the grammar file declares them.
std::string LalrConstName(const AToken& t) {
  if (IsIgnoreName(t.Name)) return "t_ignore";
  return "t_" + SafeIdentifier(t.Name);
}

// The pattern without the leading "^": it is tried only at the position
// ExecPos names, where "^" would not match.  An expression that looks at
// the text before its start keeps the "^" and is matched on the rest.
std::string InPlacePattern(const AToken& token) {
  const std::string literal = PatternLiteral(token.Expression, TargetLanguage::Delphi);
  return "'" + (LooksBeforeItsStart(token.Expression) ? literal : literal.substr(1)) + "'";
}

std::string FindTokenTests(const TQuenby& q, std::string (*const_name)(const AToken&) = ConstName) {
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
  for (size_t k = 0; k < q.Scanner.Tokens.size(); ++k) {
    const AToken& token = *q.Scanner.Tokens[k];
    const std::string r = "ScanPatterns[" + std::to_string(k) + "]";
    L("  try");
    const std::string exec = LooksBeforeItsStart(token.Expression) ? r + ".Exec(Copy(u, up, MaxInt))"
                                                                   : r + ".ExecPos(up, true, false)";
    L("    if " + exec + " then begin n := Utf8Bytes(Input, p, " + r +
      ".MatchLen[0]); if n > Length(result.val) then begin result.token := " + const_name(token) +
      "; result.val := Copy(Input, p, n); units := " + r + ".MatchLen[0]; end; end;");
    L("  except");
    L("    Writeln('Error in RegExp: ' + '" + PatternLiteral(token.Expression, TargetLanguage::Delphi) + "');");
    L("  end;");
  }
  return o;
}

std::string CompilePatterns(const TQuenby& q) {
  std::string o;
  for (size_t k = 0; k < q.Scanner.Tokens.size(); ++k) {
    const std::string r = "ScanPatterns[" + std::to_string(k) + "]";
    o += "  " + r + " := TRegExpr.Create;\n";
    o += "  try " + r + ".Expression := UTF8Decode(" + InPlacePattern(*q.Scanner.Tokens[k]) + "); except end;\n";
  }
  return o;
}

std::string ActionFunctions(const GenerationPlan& plan) {
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
  for (const PlannedRule& r : plan.rules) {
    for (const PlannedAlternative& a : r.alternatives) {
      size_t n = a.token_items.size();
      std::string params = n ? "(" + Args(n, ", ") + ": String)" : "()";
      L("function Action" + std::to_string(a.action) + params + ": String;");
      L("var __: String;");
      L("Begin");
      L("  __ := " + (n ? "_" + std::to_string(n) : std::string("''")) + ";");
      for (const std::string& line : a.side->Code) L(RewriteActionCode(line));
      L("  result := __;");
      L("end;");
      L("");
    }
  }
  return o;
}

// Every rule declared forward, then the rule functions.
std::string RuleFunctions(const TQuenby& q, const GenerationPlan& plan) {
  const auto& tokens = q.Scanner.Tokens;
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
  for (const PlannedRule& r : plan.rules) L("function Rule_" + r.name + " () : String; forward;");
  L("");
  for (const PlannedRule& r : plan.rules) {
    size_t m = 0;
    for (const PlannedAlternative& a : r.alternatives) m = std::max(m, a.token_items.size());
    L("function Rule_" + r.name + " () : String;");
    if (m) L("var " + Args(m, ", ") + ": String;");
    L("begin");
    for (const PlannedAlternative& a : r.alternatives) {
      if (a.token_items.empty()) continue;
      std::string calls;
      for (size_t k = 0; k < a.token_items.size(); ++k) {
        std::string value = a.token_items[k] >= 0
                                ? "ReadToken(" + ConstName(*tokens[static_cast<size_t>(a.token_items[k])]) + ")"
                                : "Rule_" + a.rule_items[k] + "()";
        calls += "_" + std::to_string(k + 1) + " := " + value + "; ";
      }
      for (int t : a.first_tokens) {
        L("  if (Token = " + ConstName(*tokens[static_cast<size_t>(t)]) + ") then begin " + calls + "result := Action" +
          std::to_string(a.action) + "(" + Args(a.token_items.size(), ",") + "); exit; end;");
      }
    }
    if (r.empty_action) {
      L("  result := Action" + std::to_string(r.empty_action) + "();");
    } else {
      L("  Writeln('Syntax Error'); halt(1);");
    }
    L("end;");
    L("");
  }
  return o;
}

std::string ScannerSection(const TQuenby& q, bool has_ignore, std::string (*const_name)(const AToken&)) {
  std::string append =
      "begin if count >= Length(TokenList) then SetLength(TokenList, 2 * count + 16); TokenList[count] := t; "
      "Inc(count); end;\n";
  return ExpandTemplate(kScanner,
                        {{"find_token", FindTokenTests(q, const_name)},
                         {"pattern_count", std::to_string(q.Scanner.Tokens.size())},
                         {"compile_patterns", CompilePatterns(q)},
                         {"keep_token", (has_ignore ? "    if t.token <> t_ignore then " : "    ") + append}});
}

}  // namespace

std::string DelphiScannerSection(const TQuenby& q, bool has_ignore) {
  return ScannerSection(q, has_ignore, LalrConstName);
}

std::string GenerateDelphi(const TQuenby& q, const GenerationPlan& plan) {
  std::string constants;
  for (size_t i = 0; i < q.Scanner.Tokens.size(); ++i) {
    constants += "const " + ConstName(*q.Scanner.Tokens[i]) + " = " + std::to_string(i + 255) + ";\n";
  }
  return ExpandTemplate(kTemplate, {{"token_constants", constants},
                                    {"global_code", TextLines(q.Parser.GlobalCode)},
                                    {"scanner", ScannerSection(q, plan.ignore_index >= 0, ConstName)},
                                    {"actions", ActionFunctions(plan)},
                                    {"rules", RuleFunctions(q, plan)},
                                    {"start_rule", plan.rules.empty() ? "" : plan.rules[0].name}});
}

}  // namespace ludrix::quenby
