program __MyCompilerTemplateName__;

uses SysUtils, Classes, Math, uregexpr;

const t__0 = 255;
const t__1 = 256;
const t__2 = 257;
const t__3 = 258;
const t__4 = 259;
const t__5 = 260;
const t__6 = 261;
const t__7 = 262;
const t_ignore = 263;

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

///////////////////////////////////////////////////////////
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
  try
    if ScanPatterns[0].ExecPos(up, true, false) then begin n := Utf8Bytes(Input, p, ScanPatterns[0].MatchLen[0]); if n > Length(result.val) then begin result.token := t__0; result.val := Copy(Input, p, n); units := ScanPatterns[0].MatchLen[0]; end; end;
  except
    Writeln('Error in RegExp: ' + '^(if)');
  end;
  try
    if ScanPatterns[1].ExecPos(up, true, false) then begin n := Utf8Bytes(Input, p, ScanPatterns[1].MatchLen[0]); if n > Length(result.val) then begin result.token := t__1; result.val := Copy(Input, p, n); units := ScanPatterns[1].MatchLen[0]; end; end;
  except
    Writeln('Error in RegExp: ' + '^([a-z]+)');
  end;
  try
    if ScanPatterns[2].ExecPos(up, true, false) then begin n := Utf8Bytes(Input, p, ScanPatterns[2].MatchLen[0]); if n > Length(result.val) then begin result.token := t__2; result.val := Copy(Input, p, n); units := ScanPatterns[2].MatchLen[0]; end; end;
  except
    Writeln('Error in RegExp: ' + '^([\x{0030}-\x{0039}\x{0660}-\x{0669}\x{06F0}-\x{06F9}\x{07C0}-\x{07C9}\x{0966}-\x{096F}\x{09E6}-\x{09EF}\x{0A66}-\x{0A6F}\x{0AE6}-\x{0AEF}\x{0B66}-\x{0B6F}\x{0BE6}-\x{0BEF}\x{0C66}-\x{0C6F}\x{0CE6}-\x{0CEF}\x{0D66}-\x{0D6F}\x{0DE6}-\x{0DEF}\x{0E50}-\x{0E59}\x{0ED0}-\x{0ED9}\x{0F20}-\x{0F29}\x{1040}-\x{1049}\x{1090}-\x{1099}\x{17E0}-\x{17E9}\x{1810}-\x{1819}\x{1946}-\x{194F}\x{19D0}-\x{19D9}\x{1A80}-\x{1A89}\x{1A90}-\x{1A99}\x{1B50}-\x{1B59}\x{1BB0}-\x{1BB9}\x{1C40}-\x{1C49}\x{1C50}-\x{1C59}\x{A620}-\x{A629}\x{A8D0}-\x{A8D9}\x{A900}-\x{A909}\x{A9D0}-\x{A9D9}\x{A9F0}-\x{A9F9}\x{AA50}-\x{AA59}\x{ABF0}-\x{ABF9}\x{FF10}-\x{FF19}]+\.[\x{0030}-\x{0039}\x{0660}-\x{0669}\x{06F0}-\x{06F9}\x{07C0}-\x{07C9}\x{0966}-\x{096F}\x{09E6}-\x{09EF}\x{0A66}-\x{0A6F}\x{0AE6}-\x{0AEF}\x{0B66}-\x{0B6F}\x{0BE6}-\x{0BEF}\x{0C66}-\x{0C6F}\x{0CE6}-\x{0CEF}\x{0D66}-\x{0D6F}\x{0DE6}-\x{0DEF}\x{0E50}-\x{0E59}\x{0ED0}-\x{0ED9}\x{0F20}-\x{0F29}\x{1040}-\x{1049}\x{1090}-\x{1099}\x{17E0}-\x{17E9}\x{1810}-\x{1819}\x{1946}-\x{194F}\x{19D0}-\x{19D9}\x{1A80}-\x{1A89}\x{1A90}-\x{1A99}\x{1B50}-\x{1B59}\x{1BB0}-\x{1BB9}\x{1C40}-\x{1C49}\x{1C50}-\x{1C59}\x{A620}-\x{A629}\x{A8D0}-\x{A8D9}\x{A900}-\x{A909}\x{A9D0}-\x{A9D9}\x{A9F0}-\x{A9F9}\x{AA50}-\x{AA59}\x{ABF0}-\x{ABF9}\x{FF10}-\x{FF19}]+)');
  end;
  try
    if ScanPatterns[3].ExecPos(up, true, false) then begin n := Utf8Bytes(Input, p, ScanPatterns[3].MatchLen[0]); if n > Length(result.val) then begin result.token := t__3; result.val := Copy(Input, p, n); units := ScanPatterns[3].MatchLen[0]; end; end;
  except
    Writeln('Error in RegExp: ' + '^([\x{0030}-\x{0039}\x{0660}-\x{0669}\x{06F0}-\x{06F9}\x{07C0}-\x{07C9}\x{0966}-\x{096F}\x{09E6}-\x{09EF}\x{0A66}-\x{0A6F}\x{0AE6}-\x{0AEF}\x{0B66}-\x{0B6F}\x{0BE6}-\x{0BEF}\x{0C66}-\x{0C6F}\x{0CE6}-\x{0CEF}\x{0D66}-\x{0D6F}\x{0DE6}-\x{0DEF}\x{0E50}-\x{0E59}\x{0ED0}-\x{0ED9}\x{0F20}-\x{0F29}\x{1040}-\x{1049}\x{1090}-\x{1099}\x{17E0}-\x{17E9}\x{1810}-\x{1819}\x{1946}-\x{194F}\x{19D0}-\x{19D9}\x{1A80}-\x{1A89}\x{1A90}-\x{1A99}\x{1B50}-\x{1B59}\x{1BB0}-\x{1BB9}\x{1C40}-\x{1C49}\x{1C50}-\x{1C59}\x{A620}-\x{A629}\x{A8D0}-\x{A8D9}\x{A900}-\x{A909}\x{A9D0}-\x{A9D9}\x{A9F0}-\x{A9F9}\x{AA50}-\x{AA59}\x{ABF0}-\x{ABF9}\x{FF10}-\x{FF19}]+)');
  end;
  try
    if ScanPatterns[4].ExecPos(up, true, false) then begin n := Utf8Bytes(Input, p, ScanPatterns[4].MatchLen[0]); if n > Length(result.val) then begin result.token := t__4; result.val := Copy(Input, p, n); units := ScanPatterns[4].MatchLen[0]; end; end;
  except
    Writeln('Error in RegExp: ' + '^([-+/]|\*\*?)');
  end;
  try
    if ScanPatterns[5].ExecPos(up, true, false) then begin n := Utf8Bytes(Input, p, ScanPatterns[5].MatchLen[0]); if n > Length(result.val) then begin result.token := t__5; result.val := Copy(Input, p, n); units := ScanPatterns[5].MatchLen[0]; end; end;
  except
    Writeln('Error in RegExp: ' + '^("[^"]*")');
  end;
  try
    if ScanPatterns[6].ExecPos(up, true, false) then begin n := Utf8Bytes(Input, p, ScanPatterns[6].MatchLen[0]); if n > Length(result.val) then begin result.token := t__6; result.val := Copy(Input, p, n); units := ScanPatterns[6].MatchLen[0]; end; end;
  except
    Writeln('Error in RegExp: ' + '^('')');
  end;
  try
    if ScanPatterns[7].ExecPos(up, true, false) then begin n := Utf8Bytes(Input, p, ScanPatterns[7].MatchLen[0]); if n > Length(result.val) then begin result.token := t__7; result.val := Copy(Input, p, n); units := ScanPatterns[7].MatchLen[0]; end; end;
  except
    Writeln('Error in RegExp: ' + '^(\t)');
  end;
  try
    if ScanPatterns[8].ExecPos(up, true, false) then begin n := Utf8Bytes(Input, p, ScanPatterns[8].MatchLen[0]); if n > Length(result.val) then begin result.token := t_ignore; result.val := Copy(Input, p, n); units := ScanPatterns[8].MatchLen[0]; end; end;
  except
    Writeln('Error in RegExp: ' + '^([ \r\n]+)');
  end;
end;

function Scanner(Input: String): Boolean;
var t: AToken; u: UnicodeString; p, up, units, count, k: Integer;
begin
  result := true;
  if Input = '' then exit;
  u := UTF8Decode(Input);
  SetLength(ScanPatterns, 9);
  ScanPatterns[0] := TRegExpr.Create;
  try ScanPatterns[0].Expression := UTF8Decode('(if)'); except end;
  ScanPatterns[1] := TRegExpr.Create;
  try ScanPatterns[1].Expression := UTF8Decode('([a-z]+)'); except end;
  ScanPatterns[2] := TRegExpr.Create;
  try ScanPatterns[2].Expression := UTF8Decode('([\x{0030}-\x{0039}\x{0660}-\x{0669}\x{06F0}-\x{06F9}\x{07C0}-\x{07C9}\x{0966}-\x{096F}\x{09E6}-\x{09EF}\x{0A66}-\x{0A6F}\x{0AE6}-\x{0AEF}\x{0B66}-\x{0B6F}\x{0BE6}-\x{0BEF}\x{0C66}-\x{0C6F}\x{0CE6}-\x{0CEF}\x{0D66}-\x{0D6F}\x{0DE6}-\x{0DEF}\x{0E50}-\x{0E59}\x{0ED0}-\x{0ED9}\x{0F20}-\x{0F29}\x{1040}-\x{1049}\x{1090}-\x{1099}\x{17E0}-\x{17E9}\x{1810}-\x{1819}\x{1946}-\x{194F}\x{19D0}-\x{19D9}\x{1A80}-\x{1A89}\x{1A90}-\x{1A99}\x{1B50}-\x{1B59}\x{1BB0}-\x{1BB9}\x{1C40}-\x{1C49}\x{1C50}-\x{1C59}\x{A620}-\x{A629}\x{A8D0}-\x{A8D9}\x{A900}-\x{A909}\x{A9D0}-\x{A9D9}\x{A9F0}-\x{A9F9}\x{AA50}-\x{AA59}\x{ABF0}-\x{ABF9}\x{FF10}-\x{FF19}]+\.[\x{0030}-\x{0039}\x{0660}-\x{0669}\x{06F0}-\x{06F9}\x{07C0}-\x{07C9}\x{0966}-\x{096F}\x{09E6}-\x{09EF}\x{0A66}-\x{0A6F}\x{0AE6}-\x{0AEF}\x{0B66}-\x{0B6F}\x{0BE6}-\x{0BEF}\x{0C66}-\x{0C6F}\x{0CE6}-\x{0CEF}\x{0D66}-\x{0D6F}\x{0DE6}-\x{0DEF}\x{0E50}-\x{0E59}\x{0ED0}-\x{0ED9}\x{0F20}-\x{0F29}\x{1040}-\x{1049}\x{1090}-\x{1099}\x{17E0}-\x{17E9}\x{1810}-\x{1819}\x{1946}-\x{194F}\x{19D0}-\x{19D9}\x{1A80}-\x{1A89}\x{1A90}-\x{1A99}\x{1B50}-\x{1B59}\x{1BB0}-\x{1BB9}\x{1C40}-\x{1C49}\x{1C50}-\x{1C59}\x{A620}-\x{A629}\x{A8D0}-\x{A8D9}\x{A900}-\x{A909}\x{A9D0}-\x{A9D9}\x{A9F0}-\x{A9F9}\x{AA50}-\x{AA59}\x{ABF0}-\x{ABF9}\x{FF10}-\x{FF19}]+)'); except end;
  ScanPatterns[3] := TRegExpr.Create;
  try ScanPatterns[3].Expression := UTF8Decode('([\x{0030}-\x{0039}\x{0660}-\x{0669}\x{06F0}-\x{06F9}\x{07C0}-\x{07C9}\x{0966}-\x{096F}\x{09E6}-\x{09EF}\x{0A66}-\x{0A6F}\x{0AE6}-\x{0AEF}\x{0B66}-\x{0B6F}\x{0BE6}-\x{0BEF}\x{0C66}-\x{0C6F}\x{0CE6}-\x{0CEF}\x{0D66}-\x{0D6F}\x{0DE6}-\x{0DEF}\x{0E50}-\x{0E59}\x{0ED0}-\x{0ED9}\x{0F20}-\x{0F29}\x{1040}-\x{1049}\x{1090}-\x{1099}\x{17E0}-\x{17E9}\x{1810}-\x{1819}\x{1946}-\x{194F}\x{19D0}-\x{19D9}\x{1A80}-\x{1A89}\x{1A90}-\x{1A99}\x{1B50}-\x{1B59}\x{1BB0}-\x{1BB9}\x{1C40}-\x{1C49}\x{1C50}-\x{1C59}\x{A620}-\x{A629}\x{A8D0}-\x{A8D9}\x{A900}-\x{A909}\x{A9D0}-\x{A9D9}\x{A9F0}-\x{A9F9}\x{AA50}-\x{AA59}\x{ABF0}-\x{ABF9}\x{FF10}-\x{FF19}]+)'); except end;
  ScanPatterns[4] := TRegExpr.Create;
  try ScanPatterns[4].Expression := UTF8Decode('([-+/]|\*\*?)'); except end;
  ScanPatterns[5] := TRegExpr.Create;
  try ScanPatterns[5].Expression := UTF8Decode('("[^"]*")'); except end;
  ScanPatterns[6] := TRegExpr.Create;
  try ScanPatterns[6].Expression := UTF8Decode('('')'); except end;
  ScanPatterns[7] := TRegExpr.Create;
  try ScanPatterns[7].Expression := UTF8Decode('(\t)'); except end;
  ScanPatterns[8] := TRegExpr.Create;
  try ScanPatterns[8].Expression := UTF8Decode('([ \r\n]+)'); except end;
  for k := 0 to High(ScanPatterns) do ScanPatterns[k].InputString := u;
  count := Length(TokenList);
  p := 1;
  up := 1;
  t := FindToken(Input, u, p, up, units);
  while t.token <> 0 do begin
    if t.token <> t_ignore then begin if count >= Length(TokenList) then SetLength(TokenList, 2 * count + 16); TokenList[count] := t; Inc(count); end;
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

/////////////////////// Actions ///////////////////////////
function Action1(_1, _2: String): String;
var __: String;
Begin
  __ := _2;
__ := _1 + _2;
//Output.WriteLine(__);
  result := __;
end;

function Action2(): String;
var __: String;
Begin
  __ := '';
__ := '';
  result := __;
end;

function Action3(_1: String): String;
var __: String;
Begin
  __ := _1;
__ := _1;
  result := __;
end;

function Action4(_1: String): String;
var __: String;
Begin
  __ := _1;
__ := _1;
  result := __;
end;

function Action5(_1: String): String;
var __: String;
Begin
  __ := _1;
__ := _1;
  result := __;
end;

function Action6(_1: String): String;
var __: String;
Begin
  __ := _1;
__ := _1;
  result := __;
end;

function Action7(_1: String): String;
var __: String;
Begin
  __ := _1;
__ := _1;
  result := __;
end;

function Action8(_1: String): String;
var __: String;
Begin
  __ := _1;
__ := '<' + _1 + '>';
  result := __;
end;

function Action9(_1: String): String;
var __: String;
Begin
  __ := _1;
__ := _1;
  result := __;
end;

function Action10(_1: String): String;
var __: String;
Begin
  __ := _1;
__ := _1;
  result := __;
end;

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

function Rule_S () : String; forward;
function Rule_T () : String; forward;

function Rule_S () : String;
var _1, _2: String;
begin
  if (Token = t__0) then begin _1 := Rule_T(); _2 := Rule_S(); result := Action1(_1,_2); exit; end;
  if (Token = t__1) then begin _1 := Rule_T(); _2 := Rule_S(); result := Action1(_1,_2); exit; end;
  if (Token = t__2) then begin _1 := Rule_T(); _2 := Rule_S(); result := Action1(_1,_2); exit; end;
  if (Token = t__3) then begin _1 := Rule_T(); _2 := Rule_S(); result := Action1(_1,_2); exit; end;
  if (Token = t__4) then begin _1 := Rule_T(); _2 := Rule_S(); result := Action1(_1,_2); exit; end;
  if (Token = t__5) then begin _1 := Rule_T(); _2 := Rule_S(); result := Action1(_1,_2); exit; end;
  if (Token = t__6) then begin _1 := Rule_T(); _2 := Rule_S(); result := Action1(_1,_2); exit; end;
  if (Token = t__7) then begin _1 := Rule_T(); _2 := Rule_S(); result := Action1(_1,_2); exit; end;
  result := Action2();
end;

function Rule_T () : String;
var _1: String;
begin
  if (Token = t__0) then begin _1 := ReadToken(t__0); result := Action3(_1); exit; end;
  if (Token = t__1) then begin _1 := ReadToken(t__1); result := Action4(_1); exit; end;
  if (Token = t__2) then begin _1 := ReadToken(t__2); result := Action5(_1); exit; end;
  if (Token = t__3) then begin _1 := ReadToken(t__3); result := Action6(_1); exit; end;
  if (Token = t__4) then begin _1 := ReadToken(t__4); result := Action7(_1); exit; end;
  if (Token = t__5) then begin _1 := ReadToken(t__5); result := Action8(_1); exit; end;
  if (Token = t__6) then begin _1 := ReadToken(t__6); result := Action9(_1); exit; end;
  if (Token = t__7) then begin _1 := ReadToken(t__7); result := Action10(_1); exit; end;
  Writeln('Syntax Error'); halt(1);
end;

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
    Rule_S();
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
