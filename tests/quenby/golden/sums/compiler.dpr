program __MyCompilerTemplateName__;

uses SysUtils, Classes, Math, uregexpr;

const t__0 = 255;
const t__1 = 256;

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
///////////////////////////////////////////////////////////

procedure TOutput.WriteLine(s: String);
begin
  Text := Text + s + sLineBreak;
end;

///////////////////////////////////////////////////////////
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
    try
      r.Expression := UTF8Decode('^(\d+)');
      if r.Exec(u) then begin m := Utf8Prefix(Rest, Length(r.Match[0])); if Length(m) > Length(result.val) then begin result.token := t__0; result.val := m; end; end;
    except
      Writeln('Error in RegExp: ' + '^(\d+)');
    end;
    try
      r.Expression := UTF8Decode('^(\+)');
      if r.Exec(u) then begin m := Utf8Prefix(Rest, Length(r.Match[0])); if Length(m) > Length(result.val) then begin result.token := t__1; result.val := m; end; end;
    except
      Writeln('Error in RegExp: ' + '^(\+)');
    end;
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
    begin SetLength(TokenList, Length(TokenList) + 1); TokenList[High(TokenList)] := t; end;
    if Length(t.val) >= Length(Rest) then exit;
    Rest := Copy(Rest, Length(t.val) + 1, MaxInt);
    t := FindToken(Rest);
  end;
  Writeln(Rest);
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

function Action2(_1, _2, _3: String): String;
var __: String;
Begin
  __ := _3;
__ = _1 + _2 + _3;
  result := __;
end;

function Action3(): String;
var __: String;
Begin
  __ := '';
__ := '';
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

function Rule_Sum () : String; forward;
function Rule_More () : String; forward;

function Rule_Sum () : String;
var _1, _2: String;
begin
  if (Token = t__0) then begin _1 := ReadToken(t__0); _2 := Rule_More(); result := Action1(_1,_2); exit; end;
  Writeln('Syntax Error'); halt(1);
end;

function Rule_More () : String;
var _1, _2, _3: String;
begin
  if (Token = t__1) then begin _1 := ReadToken(t__1); _2 := ReadToken(t__0); _3 := Rule_More(); result := Action2(_1,_2,_3); exit; end;
  result := Action3();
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
    Rule_Sum();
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
