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
     int t_Capital = 255;
     int t_Name = 256;
     int t_Number = 257;
     int t_Sign = 258;
     int t_Plus = 259;
     int t_ignore = 260;
///////////////////////////////////////////////////////////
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
        compiler.NextToken(); // read first Token
        compiler.Rule_Sum();
        if (compiler.TokenList.Count > 0 || compiler.Token != 0) {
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
     public bool Scanner(string Input) {
        string Rest = Input;
        if (Rest.Length == 0) return true;
        AToken t = FindToken(Rest);
        while (t.token != 0) {
           if (t.token != t_ignore) TokenList.Add(t);
           if (t.val.Length >= Rest.Length) return true;
           Rest = Rest.Substring(t.val.Length);
           t = FindToken(Rest);
        }
        Console.WriteLine(Rest);
        Console.WriteLine("");
        Console.WriteLine("No matching token found!");
        return false;
     }
     public AToken FindToken(string Rest) {
        ArrayList Tokens = new ArrayList();
        ArrayList Texts = new ArrayList();
        try {
           if (Regex.IsMatch(Rest, "^([\\p{Lu}][\\p{Ll}]*)")) { Tokens.Add(t_Capital); Texts.Add(Regex.Match(Rest, "^([\\p{Lu}][\\p{Ll}]*)").Value); }
           if (Regex.IsMatch(Rest, "^([\\p{L}]+)")) { Tokens.Add(t_Name); Texts.Add(Regex.Match(Rest, "^([\\p{L}]+)").Value); }
           if (Regex.IsMatch(Rest, "^(\\w+)")) { Tokens.Add(t_Number); Texts.Add(Regex.Match(Rest, "^(\\w+)").Value); }
           if (Regex.IsMatch(Rest, "^([^\\p{L}\\p{N}\\s+])")) { Tokens.Add(t_Sign); Texts.Add(Regex.Match(Rest, "^([^\\p{L}\\p{N}\\s+])").Value); }
           if (Regex.IsMatch(Rest, "^(\\+)")) { Tokens.Add(t_Plus); Texts.Add(Regex.Match(Rest, "^(\\+)").Value); }
           if (Regex.IsMatch(Rest, "^([\\s]+)")) { Tokens.Add(t_ignore); Texts.Add(Regex.Match(Rest, "^([\\s]+)").Value); }
        } catch {}
        AToken result = new AToken();
        result.token = 0;
        result.val = "";
        for (int i = 0; i < Tokens.Count; i++) {
           string s = (string)Texts[i];
           if (s.Length > result.val.Length) { result.token = (int)Tokens[i]; result.val = s; }
        }
        return result;
     }
/////////////////////// Actions ///////////////////////////
     public string Action1 (string _1, string _2) {
        string __ = _2;
__ = _1 + _2;
//Output.WriteLine(__);
        return __;
     }
     public string Action2 (string _1, string _2, string _3) {
        string __ = _3;
__ = _1 + _2 + _3;
        return __;
     }
     public string Action3 () {
        string __ = "";
__ = "";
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
     public void NextToken() {
        if (TokenList.Count > 0) {
           AToken t = (AToken)TokenList[0];
           Token = t.token;
           Value = t.val;
           TokenList.RemoveAt(0);
        } else {
           Token = 0;
           Value = "";
        }
     }
     public string Rule_Sum () {
        if (Token == t_Number) { string _1 = ReadToken(t_Number); string _2 = Rule_More(); return Action1(_1,_2);}
        SyntaxError = true; Output.Flush(); System.Console.WriteLine("Syntax Error"); Environment.Exit(1); return "";
     }
     public string Rule_More () {
        if (Token == t_Plus) { string _1 = ReadToken(t_Plus); string _2 = ReadToken(t_Number); string _3 = Rule_More(); return Action2(_1,_2,_3);}
        return Action3();
     }
  }
}
