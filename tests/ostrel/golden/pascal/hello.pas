program hello;

uses SysUtils;

var
  source, target: TextFile;
  line: string;
begin
  AssignFile(source, ParamStr(1));
  Reset(source);
  AssignFile(target, ParamStr(2));
  Rewrite(target);
  while not Eof(source) do
  begin
    ReadLn(source, line);
    WriteLn(target, 'Pascal read: ', UpperCase(line));
  end;
  CloseFile(source);
  CloseFile(target);
  WriteLn('wrote ', ParamStr(2));
end.
