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
// bytes; the scanner hands each engine the decoded rest and takes back as
// many bytes as the match has characters.  Lines end with the platform's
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
  TOutput = class
    Text: String;
    procedure WriteLine(s: String);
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
begin
  Text := Text + s + sLineBreak;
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
        if Length(Output.Text) > 0 then Stream.WriteBuffer(Output.Text[1], Length(Output.Text));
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
// The first bytes of the UTF-8 text s that hold n UTF-16 code units.
function Utf8Prefix(const s: String; n: Integer): String;
var i, len: Integer;
begin
  i := 1;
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
  result := Copy(s, 1, i - 1);
end;

function FindToken(Rest: String): AToken;
var r: TRegExpr; u: UnicodeString; m: String;
begin
  result.token := 0;
  result.val := '';
  u := UTF8Decode(Rest);
  r := TRegExpr.Create;
  try
@find_token@
  finally
    r.Free;
  end;
end;

function Scanner(Input: String): Boolean;
var Rest: String; t: AToken;
begin
  result := true;
  Rest := Input;
  if Rest = '' then exit;
  t := FindToken(Rest);
  while t.token <> 0 do begin
@keep_token@
    if Length(t.val) >= Length(Rest) then exit;
    Rest := Copy(Rest, Length(t.val) + 1, MaxInt);
    t := FindToken(Rest);
  end;
  Writeln(Rest);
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

std::string FindTokenTests(const TQuenby& q, std::string (*const_name)(const AToken&) = ConstName) {
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
  for (const auto& token : q.Scanner.Tokens) {
    std::string pattern = "'" + PatternLiteral(token->Expression, TargetLanguage::Delphi) + "'";
    L("    try");
    L("      r.Expression := UTF8Decode(" + pattern + ");");
    L("      if r.Exec(u) then begin m := Utf8Prefix(Rest, Length(r.Match[0])); if Length(m) > Length(result.val) "
      "then begin result.token := " +
      const_name(*token) + "; result.val := m; end; end;");
    L("    except");
    L("      Writeln('Error in RegExp: ' + " + pattern + ");");
    L("    end;");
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
  std::string append = "begin SetLength(TokenList, Length(TokenList) + 1); TokenList[High(TokenList)] := t; end;\n";
  return ExpandTemplate(kScanner,
                        {{"find_token", FindTokenTests(q, const_name)},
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
