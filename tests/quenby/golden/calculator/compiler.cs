using System;
using System.IO;
using System.Collections;
using System.Text.RegularExpressions;
namespace QuenbyCompiler
{
    class MyCompiler
    {
///////////////////////////////////////////////////////////
/// Global settings: 
///////////////////////////////////////////////////////////
     int Token = 0;
     string Value = "";
     bool SyntaxError = false;
     FileStream OutputStream;
     StreamWriter Output;
     int t_Number = 255;
     int t_Plus = 256;
     int t_Times = 257;
     int t_Open = 258;
     int t_Close = 259;
     int t_Semi = 260;
     int t_ignore = 261;
///////////////////////////////////////////////////////////
long Lines = 0;
///////////////////////////////////////////////////////////
     [STAThread]
     public static int Main(string[] args)
     {
        bool ShowTokens = false;
        string InputFile = "";
        string OutputFile = "";
        foreach (string arg in args) {
           if (arg.ToLower() == "-t") ShowTokens = true;
           else if (InputFile == "") InputFile = arg;
           else if (OutputFile == "") OutputFile = arg;
           else { Console.WriteLine("Too many arguments!"); return 1; }
        }
        if (InputFile == "") {
           Console.WriteLine("You need to specify input and outputfile: compiler.exe input.txt output.txt");
           return 1;
        }
        string Input = File.ReadAllText(InputFile);
        MyCompiler compiler = new MyCompiler();
        if (OutputFile != "") {
           if (File.Exists(OutputFile)) File.Delete(OutputFile);
           compiler.OutputStream = new FileStream(OutputFile, FileMode.Create);
           compiler.Output = new StreamWriter(compiler.OutputStream);
        } else {
           compiler.Output = new StreamWriter(Console.OpenStandardOutput());
           compiler.Output.AutoFlush = true;
        }
        if (!compiler.Scanner(Input)) return 1;
        if (ShowTokens) {
           foreach (AToken t in compiler.TokenList) Console.WriteLine("TokenID: " + t.token + "  =  " + t.val);
        }
        // The rules call each other as deep as the input nests; the parse
        // runs on a thread with a stack of 1 GB.
        System.Threading.Thread parse = new System.Threading.Thread(() => {
           compiler.NextToken(); // read first Token
           compiler.Rule_Input();
        }, 1 << 30);
        parse.Start();
        parse.Join();
        if (compiler.NextIndex < compiler.TokenList.Count || compiler.Token != 0) {
           compiler.Output.Flush();
           Console.WriteLine("Syntax Error");
           return 1;
        }
        if (compiler.SyntaxError) {
           Console.WriteLine("Syntax Error");
           return 1;
        }
        compiler.Output.Close();
        return 0;
     }
///////////////////////////////////////////////////////////
/// Scanner
///////////////////////////////////////////////////////////
     public class AToken { public int token; public string val; }
     public ArrayList TokenList = new ArrayList();
     // Every pattern is compiled once and matched in place at the current
     // position (its leading "^" becomes "\G"), so scanning takes time
     // linear in the input.
     static Regex[] Compiled = new Regex[7];
     static Match MatchAt(int Index, string Pattern, string Input, int Pos) {
        Regex r = Compiled[Index];
        if (r == null) { r = new Regex("\\G" + Pattern.Substring(1)); Compiled[Index] = r; }
        return r.Match(Input, Pos);
     }
     // A pattern that looks at the text before its start ("^", \b, \B, a
     // look-behind) is matched on the rest of the input.
     static Match MatchRest(int Index, string Pattern, string Input, int Pos) {
        Regex r = Compiled[Index];
        if (r == null) { r = new Regex(Pattern); Compiled[Index] = r; }
        return r.Match(Input.Substring(Pos));
     }
     public bool Scanner(string Input) {
        int Pos = 0;
        if (Input.Length == 0) return true;
        AToken t = FindToken(Input, Pos);
        while (t.token != 0) {
           if (t.token != t_ignore) TokenList.Add(t);
           if (t.val.Length >= Input.Length - Pos) return true;
           Pos += t.val.Length;
           t = FindToken(Input, Pos);
        }
        Console.WriteLine(Input.Substring(Pos));
        Console.WriteLine("");
        Console.WriteLine("No matching token found!");
        return false;
     }
     // The first of the longest non-empty matches at Pos.
     public AToken FindToken(string Input, int Pos) {
        int BestToken = 0, BestLength = 0;
        try {
           { Match m = MatchAt(0, "^(\\d+)", Input, Pos); if (m.Success && m.Length > BestLength) { BestToken = t_Number; BestLength = m.Length; } }
           { Match m = MatchAt(1, "^(\\+)", Input, Pos); if (m.Success && m.Length > BestLength) { BestToken = t_Plus; BestLength = m.Length; } }
           { Match m = MatchAt(2, "^(\\*)", Input, Pos); if (m.Success && m.Length > BestLength) { BestToken = t_Times; BestLength = m.Length; } }
           { Match m = MatchAt(3, "^(\\()", Input, Pos); if (m.Success && m.Length > BestLength) { BestToken = t_Open; BestLength = m.Length; } }
           { Match m = MatchAt(4, "^(\\))", Input, Pos); if (m.Success && m.Length > BestLength) { BestToken = t_Close; BestLength = m.Length; } }
           { Match m = MatchAt(5, "^(;)", Input, Pos); if (m.Success && m.Length > BestLength) { BestToken = t_Semi; BestLength = m.Length; } }
           { Match m = MatchAt(6, "^(\\s+)", Input, Pos); if (m.Success && m.Length > BestLength) { BestToken = t_ignore; BestLength = m.Length; } }
        } catch {}
        AToken result = new AToken();
        result.token = BestToken;
        result.val = Input.Substring(Pos, BestLength);
        return result;
     }
/////////////////////// Actions ///////////////////////////
     public string Action1 (string _1, string _2) {
        string __ = _2;
__ = _1 + _2;
//Output.WriteLine(__);
        return __;
     }
     public string Action2 () {
        string __ = "";
__ = "";
        return __;
     }
     public string Action3 (string _1, string _2) {
        string __ = _2;
Lines = Lines + 1;
                    Output.WriteLine("= " + _1);
        return __;
     }
     public string Action4 (string _1, string _2) {
        string __ = _2;
__ = String.valueOf(Long.parseLong(_1) + Long.parseLong(_2));
        return __;
     }
     public string Action5 (string _1, string _2, string _3) {
        string __ = _3;
__ = String.valueOf(Long.parseLong(_2) + Long.parseLong(_3));
        return __;
     }
     public string Action6 () {
        string __ = "";
__ = "0";
        return __;
     }
     public string Action7 (string _1, string _2) {
        string __ = _2;
__ = String.valueOf(Long.parseLong(_1) * Long.parseLong(_2));
        return __;
     }
     public string Action8 (string _1, string _2, string _3) {
        string __ = _3;
__ = String.valueOf(Long.parseLong(_2) * Long.parseLong(_3));
        return __;
     }
     public string Action9 () {
        string __ = "";
__ = "1";
        return __;
     }
     public string Action10 (string _1) {
        string __ = _1;
__ = _1;
        return __;
     }
     public string Action11 (string _1, string _2, string _3) {
        string __ = _3;
__ = _2;
        return __;
     }
//////////////////////// Rules ////////////////////////////
     public string ReadToken(int T) {
        if (T == Token) { string v = Value; NextToken(); return v; }
        Output.Flush();
        Console.WriteLine("Syntax Error");
        SyntaxError = true;
        Environment.Exit(1);
        return "";
     }
     int NextIndex = 0;
     public void NextToken() {
        if (NextIndex < TokenList.Count) {
           AToken t = (AToken)TokenList[NextIndex++];
           Token = t.token;
           Value = t.val;
        } else {
           Token = 0;
           Value = "";
        }
     }
     public string Rule_Input () {
        if (Token == t_Number) { string _1 = Rule_Line(); string _2 = Rule_Input(); return Action1(_1,_2);}
        if (Token == t_Open) { string _1 = Rule_Line(); string _2 = Rule_Input(); return Action1(_1,_2);}
        return Action2();
     }
     public string Rule_Line () {
        if (Token == t_Number) { string _1 = Rule_Expr(); string _2 = ReadToken(t_Semi); return Action3(_1,_2);}
        if (Token == t_Open) { string _1 = Rule_Expr(); string _2 = ReadToken(t_Semi); return Action3(_1,_2);}
        SyntaxError = true; Output.Flush(); System.Console.WriteLine("Syntax Error"); Environment.Exit(1); return "";
     }
     public string Rule_Expr () {
        if (Token == t_Number) { string _1 = Rule_Term(); string _2 = Rule_ExprRest(); return Action4(_1,_2);}
        if (Token == t_Open) { string _1 = Rule_Term(); string _2 = Rule_ExprRest(); return Action4(_1,_2);}
        SyntaxError = true; Output.Flush(); System.Console.WriteLine("Syntax Error"); Environment.Exit(1); return "";
     }
     public string Rule_ExprRest () {
        if (Token == t_Plus) { string _1 = ReadToken(t_Plus); string _2 = Rule_Term(); string _3 = Rule_ExprRest(); return Action5(_1,_2,_3);}
        return Action6();
     }
     public string Rule_Term () {
        if (Token == t_Number) { string _1 = Rule_Factor(); string _2 = Rule_TermRest(); return Action7(_1,_2);}
        if (Token == t_Open) { string _1 = Rule_Factor(); string _2 = Rule_TermRest(); return Action7(_1,_2);}
        SyntaxError = true; Output.Flush(); System.Console.WriteLine("Syntax Error"); Environment.Exit(1); return "";
     }
     public string Rule_TermRest () {
        if (Token == t_Times) { string _1 = ReadToken(t_Times); string _2 = Rule_Factor(); string _3 = Rule_TermRest(); return Action8(_1,_2,_3);}
        return Action9();
     }
     public string Rule_Factor () {
        if (Token == t_Number) { string _1 = ReadToken(t_Number); return Action10(_1);}
        if (Token == t_Open) { string _1 = ReadToken(t_Open); string _2 = Rule_Expr(); string _3 = ReadToken(t_Close); return Action11(_1,_2,_3);}
        SyntaxError = true; Output.Flush(); System.Console.WriteLine("Syntax Error"); Environment.Exit(1); return "";
     }
  }
}
